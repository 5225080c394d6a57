#include "output/SheetWorkbook.h"
#include "storage/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace SheetExport {

namespace {

// Rows between two progress reports, as for the HTML table.
constexpr qsizetype kProgressEvery = 500;

struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const
    {
        if (workbook)
            workbook_close(workbook);
    }
};

// Column widths of the table are in pixels; a workbook counts characters of
// the default font, about seven pixels each.
double characters(int pixels)
{
    return pixels / 7.0;
}

// A file written by someone else's code is on disk only once synced.
bool syncFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

bool writeRows(lxw_workbook *workbook, const Grid &grid, const Progress &progress)
{
    const Sheet &sheet = grid.sheet();
    lxw_worksheet *ws = workbook_add_worksheet(workbook, sheet.worksheet.left(31).toUtf8().constData());
    if (!ws)
        return false;
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *text[2];
    lxw_format *amount[2];
    lxw_format *number[2];
    for (int right = 0; right < 2; ++right) {
        const uint8_t align = right ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT;
        text[right] = workbook_add_format(workbook);
        format_set_num_format(text[right], "@");
        format_set_align(text[right], align);
        amount[right] = workbook_add_format(workbook);
        format_set_num_format(amount[right], "0.00");
        format_set_align(amount[right], align);
        number[right] = workbook_add_format(workbook);
        format_set_align(number[right], align);
    }

    const int columns = grid.columnCount();
    for (int c = 0; c < columns; ++c) {
        const Column &column = sheet.columns[size_t(c)];
        if (worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), characters(column.width), nullptr) != LXW_NO_ERROR
            || worksheet_write_string(ws, 0, lxw_col_t(c), column.fileTitle.toUtf8().constData(), bold) != LXW_NO_ERROR)
            return false;
    }
    if (grid.rowCount() >= qsizetype(LXW_ROW_MAX))
        return false;

    QByteArray utf8;
    for (qsizetype row = 0; row < grid.rowCount(); ++row) {
        const auto r = lxw_row_t(row + 1);
        for (int c = 0; c < columns; ++c) {
            const Column &column = sheet.columns[size_t(c)];
            const QByteArrayView cell = grid.cell(row, c);
            // An empty cell is left out: an empty text would only weigh the file.
            if (cell.isEmpty())
                continue;
            const int right = column.align == Align::Right ? 1 : 0;
            const QByteArray value = numericValue(column.kind, cell);
            lxw_error error;
            if (!value.isEmpty()) {
                error = worksheet_write_number(
                    ws, r, lxw_col_t(c), value.toDouble(), column.kind == Kind::Amount ? amount[right] : number[right]);
            } else {
                utf8 = grid.text(row, c).toUtf8();
                error = worksheet_write_string(ws, r, lxw_col_t(c), utf8.constData(), text[right]);
            }
            if (error != LXW_NO_ERROR)
                return false;
        }
        if (progress && (row + 1) % kProgressEvery == 0)
            progress(row + 1);
    }
    return true;
}

} // namespace

QString workbookName(const Sheet &sheet)
{
    return QFileInfo(sheet.fileName).completeBaseName() + QStringLiteral(".xlsx");
}

bool writeWorkbook(const QString &path, const Grid &grid, const Progress &progress)
{
    const FileReplacement replacing(path);
    if (!replacing.mayWrite())
        return false;
    const QFileInfo target(path);
    // As for the table: a file the system will not let us write stays as it is.
    if (target.exists() && !target.isWritable())
        return false;
    // A name of our own beside the target, so that the rename stays on one file system.
    QString temporary;
    {
        QTemporaryFile reserve(
            target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return false;
        temporary = reserve.fileName();
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Row data waits in temporary files of the target's folder: the system's
    // temporary folder may be small.
    QByteArray spool = QFile::encodeName(target.absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = spool.data();
    options.use_zip64 = LXW_TRUE;

    bool ok = false;
    {
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(temporaryName.constData(), &options));
        ok = workbook && writeRows(workbook.get(), grid, progress);
        if (workbook)
            ok = workbook_close(workbook.release()) == LXW_NO_ERROR && ok;
    }
    ok = ok && syncFile(temporary) && std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    if (progress)
        progress(grid.rowCount());
    return true;
}

} // namespace SheetExport
