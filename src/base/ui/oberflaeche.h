// Installs the Qt side of the core's hooks: message boxes, wait cursor, the busy window,
// status texts and the end of the program.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lumora {

// Owner of message boxes and the busy window; status texts go to statusAnzeige.
void OberflaecheInstallieren(QWidget* besitzer, std::function<void(int teil, const QString& text)> statusAnzeige = {});

// Shows a message box as the core asks for it (kinds 711..714); used by the hook.
int QtMeldung(QWidget* besitzer, const QString& text, int art);

// Loads Qt's own German texts (standard buttons, file and colour dialogs, questions) into the
// application. Returns false when the translation files are not installed.
bool DeutscheQtTexteLaden();

// UTF-8 texts of the core as QString and back.
inline QString U(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

} // namespace lumora
