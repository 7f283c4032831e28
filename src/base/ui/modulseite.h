// Base of every module window shown in the main window: receives the shared record commands
// (200 new, 202 save, 204 cancel, 205 search, 206 delete, 207-210 navigation, 213 print,
// 216 preview) and the key commands routed to the shown module.
#pragma once

#include "base/hooks.h"

#include <QString>
#include <QWidget>

namespace lumora {

class ModulSeite : public QWidget {
    Q_OBJECT
  public:
    explicit ModulSeite(QWidget *parent = nullptr) : QWidget(parent) {}
    // Handles a command; returns true when the module used it.
    virtual bool Befehl(int id) {
        Q_UNUSED(id);
        return false;
    }
    // Called when the page becomes the shown module.
    virtual void Gezeigt() {}
    // Called before another module is shown or the program ends: a page holding unsaved input
    // asks what to do with it. Returns false when the user chose to stay.
    virtual bool Verlassen() { return true; }
    // The database was replaced (a restored backup): lists are read again when next shown.
    virtual void Neuladen() {}
    // Writes the status-bar panes the module owns (row, count, record shown); called by the main
    // window whenever the module becomes the shown one. A module without a record of its own
    // clears them, so no pane keeps the text of another module.
    virtual void StatusZeigen() { DatensatzStatusLeeren(); }
    // The anchor of the module's topic in the help page (F1 and the help command).
    virtual QString HilfeThema() const { return QStringLiteral("Willkommen"); }
};

} // namespace lumora
