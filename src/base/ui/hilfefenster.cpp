/*
 * Shows the program's help pages, which are compiled into the program, in a single help window.
 * The window scrolls to the requested anchor. Zeigen creates the window on first use and reuses it
 * for every later call until the user closes it.
 */
#include "base/ui/hilfefenster.h"

#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

// The help page is compiled into the static UI library; its resource must be registered by hand.
static void hilfeRessourceLaden() { Q_INIT_RESOURCE(hilfe); }

namespace lumora {

HilfeFenster::HilfeFenster(QWidget* parent) : QDialog(parent) {
    // The resource has to be registered before setSource below, or the qrc: page would not be
    // found.
    hilfeRessourceLaden();
    setWindowTitle(QStringLiteral("Lumora Office – Hilfe"));
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QStringLiteral("qrc:/hilfe/index.html")));
    layout->addWidget(browser_);
}

void HilfeFenster::ThemaZeigen(const QString& thema) {
    browser_->setSource(QUrl(QStringLiteral("qrc:/hilfe/index.html#") + thema));
    browser_->scrollToAnchor(thema);
}

HilfeFenster* HilfeFenster::Zeigen(QWidget* parent, const QString& thema) {
    // The QPointer becomes null once the window deletes itself on close, so the next call builds a
    // fresh one. While the window is open, the parent passed on later calls is ignored.
    static QPointer<HilfeFenster> fenster;
    if (!fenster) {
        fenster = new HilfeFenster(parent);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    // The topic is applied after showing, so an already open window also moves to the new anchor.
    fenster->ThemaZeigen(thema);
    return fenster;
}

} // namespace lumora
