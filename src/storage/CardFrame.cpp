/*
 * Lays out a card window: banner on top, sections stacked beside the command column, and a status
 * line that is returned to the caller.
 */
#include "storage/CardFrame.h"

#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace FormKit {

StatusLine *cardFrame(QWidget *window, const QList<QWidget *> &sections, QWidget *commandColumn)
{
    auto *cards = new QVBoxLayout;
    cards->setSpacing(6);
    for (QWidget *section : sections)
        cards->addWidget(section);
    // The stretch takes the spare height, keeping the sections at the top at their natural size.
    cards->addStretch(1);

    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    // The sections' column takes all spare width.
    body->addLayout(cards, 1);
    body->addWidget(commandColumn);

    auto *root = new QVBoxLayout(window);
    root->setContentsMargins(8, 6, 8, 0);
    root->setSpacing(6);
    auto *banner = new QLabel(window);
    banner->setObjectName(QStringLiteral("imgLogo"));
    banner->setPixmap(productPicture(QSize(420, 56)));
    describe(banner, QStringLiteral("Bollavia"));
    root->addWidget(banner);
    root->addLayout(body, 1);
    auto *status = new StatusLine(window);
    status->setStartText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    root->addWidget(status);
    return status;
}

} // namespace FormKit
