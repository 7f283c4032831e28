// Base of every module window shown in the main window: receives the shared record commands
// (200 new, 202 save, 204 cancel, 205 search, 206 delete, 207-210 navigation, 213 print,
// 216 preview) and the key commands routed to the shown module.
#pragma once

#include <QWidget>

namespace lumora {

class ModulSeite : public QWidget {
    Q_OBJECT
public:
    explicit ModulSeite(QWidget* parent = nullptr) : QWidget(parent) {}
    // Handles a command; returns true when the module used it.
    virtual bool Befehl(int id) {
        Q_UNUSED(id);
        return false;
    }
    // Called when the page becomes the shown module.
    virtual void Gezeigt() {}
};

} // namespace lumora
