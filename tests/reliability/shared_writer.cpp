// Writes to one archive from a separate process, as a workstation sharing the
// program folder would, and says how many of its writes were reported done:
//   shared_writer append <archive> <tag> <times>
//   shared_writer take   <archive> <times>        lowers the stock field of record 1 by one, locked
//   shared_writer save   <archive> <field> <times> shows record 1 in a card, edits one field, saves
//   shared_writer hold   <archive> 1               takes the archive's lock, says "held", waits to be killed
// Prints "<writes reported done> <last one reported done>"; a write refused
// (another copy kept the lock for the whole wait) is no loss, one reported
// done and missing is. With BOLLAVIA_NO_BYTE_RANGE set,
// byte-range locks are refused, as on file systems without them.
#include "FakePlatform.h"
#include "SharedRecord.h"
#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"
#include "storage/SharedLock.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

class Card : public ArchiveCard
{
public:
    explicit Card(const QString &path)
        : m_path(path)
    {
    }
    QString archivePath() const override { return m_path; }
    int recordSize() const override { return SharedRecord::Size; }
    void fillFromRecord(const QByteArray &record) override
    {
        for (int f = 0; f < SharedRecord::Fields; ++f)
            values[f] = SharedRecord::text(record, f);
    }
    void copyToRecord(QByteArray &record) const override
    {
        for (int f = 0; f < SharedRecord::Fields; ++f)
            SharedRecord::setText(record, f, values[f]);
    }
    void clear() override
    {
        for (QString &v : values)
            v.clear();
    }
    bool checkMandatory() override { return true; }
    std::vector<RecordMerge::Span> recordFields() const override { return SharedRecord::spans(); }

    QString values[SharedRecord::Fields];

private:
    QString m_path;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (std::getenv("BOLLAVIA_NO_BYTE_RANGE"))
        RecordFile::setByteRangeLocksRefused(true);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString mode = args[1];
    const QString path = args[2];
    const int times = args.last().toInt();
    if (mode == QLatin1String("hold")) {
        const SharedLock lock(path);
        if (lock.outcome() != SharedLock::Outcome::Held)
            return 1;
        std::printf("held\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::minutes(1));
        return 0;
    }
    int done = 0;
    int last = 0;
    for (int i = 1; i <= times; ++i) {
        bool ok = false;
        if (mode == QLatin1String("append")) {
            RecordFile file(path, SharedRecord::Size);
            QByteArray record(SharedRecord::Size, '\0');
            SharedRecord::setText(record, 0, args[3] + QLatin1Char('-') + QString::number(i));
            ok = file.openOrCreate() && file.append(record) && file.close();
        } else if (mode == QLatin1String("take")) {
            RecordFile file(path, SharedRecord::Size);
            ok = file.openOrCreate() && file.update(0, [](QByteArray &record) {
                SharedRecord::setText(record, SharedRecord::Stock,
                    QString::number(SharedRecord::text(record, SharedRecord::Stock).toInt() - 1));
                return RecordFile::Change::Write;
            }) && file.close();
        } else if (mode == QLatin1String("save")) {
            const int field = args[3].toInt();
            FakePlatform platform;
            QWidget window;
            QLabel position;
            Card card(path);
            ArchiveForm form(platform, &window, &position, card);
            if (form.showRecord(0)) {
                card.values[field] = QString::number(i);
                ok = form.save();
            }
        } else {
            return 2;
        }
        if (ok) {
            ++done;
            last = i;
        }
    }
    std::printf("%d %d\n", done, last);
    return 0;
}
