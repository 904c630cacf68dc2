/*
 * Builds the About dialog as a grid. The icon spans three rows beside the name, version and
 * tagline, followed by a visit line, website and mail links, a third link and a Close button that
 * accepts the dialog. Each time the dialog is shown, its size is fixed and it is centred before
 * the base show handling runs.
 */
#include "AboutDialog.h"

#include "Artwork.h"
#include "DesktopActions.h"

#include "platform/ProgramInfo.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// Text and target are both HTML-escaped before going into the anchor. Activation goes through
// OpenWebAddress rather than Qt's own link opening, so every link in the dialog is opened the same
// way.
QLabel* Link(const QString& text, const QString& target, QWidget* parent) {
    auto* l = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()),
        parent);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(l, &QLabel::linkActivated, [](const QString& url) { OpenWebAddress(url); });
    return l;
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(tr("About"));
    auto* g = new QGridLayout(this);

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    g->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("Morvane 4"), this);
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    g->addWidget(name, 0, 1, 1, 2);
    g->addWidget(new QLabel(tr("Version %1").arg(QLatin1String(kMorvaneVersion)), this), 1, 1, 1,
                 2);
    g->addWidget(new QLabel(tr("Your desktop, a new picture every day."), this), 2, 1, 1, 2);
    g->addWidget(new QLabel(tr("Please visit our website to download more Linux utilities."), this),
                 3, 0, 1, 3);
    g->addWidget(new QLabel(tr("WebSite:"), this), 4, 0);
    g->addWidget(Link(HomePageAddress(), HomePageAddress(), this), 4, 1);
    g->addWidget(new QLabel(tr("E-mail:"), this), 5, 0);
    // This link shows the bare address but hands OpenWebAddress a mailto: target.
    g->addWidget(Link(SupportMailAddress(), QStringLiteral("mailto:") + SupportMailAddress(), this),
                 5, 1);
    g->addWidget(Link(MakerAddress(), MakerAddress(), this), 6, 1);
    auto* close = new QPushButton(tr("Close"), this);
    g->addWidget(close, 6, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Centred on the main window while it is on screen, else on the screen (the program may
    // live in the tray).
    // At least the classic 369 x 190, and as large as the texts in this desktop's font need.
    setFixedSize(sizeHint().expandedTo(QSize(369, 190)));
    QWidget* owner = parentWidget();
    QRect area;
    // A hidden or minimised owner has no useful position, so the screen's available area is used
    // instead; with neither, area stays invalid and the dialog keeps the position the system gives
    // it.
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect client = geometry();
        client.moveCenter(area.center());
        // geometry() is the client area and pos() the frame's corner, so subtracting their offset
        // moves the frame such that the client area lands centred. For example, with the client at
        // pos+(5,30), a client rect whose centred corner is (100,80) gives move(95,50).
        move(client.topLeft() - (geometry().topLeft() - pos())); // pos() is the frame's corner
    }
    QDialog::showEvent(event);
}
