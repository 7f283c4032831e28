// The program's German help, shipped inside the program and shown at a topic's anchor.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace lumora {

class HilfeFenster : public QDialog {
    Q_OBJECT
public:
    explicit HilfeFenster(QWidget* parent = nullptr);
    // Shows the one help window at the topic (an anchor of the help page).
    static HilfeFenster* Zeigen(QWidget* parent, const QString& thema);
    void ThemaZeigen(const QString& thema);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

} // namespace lumora
