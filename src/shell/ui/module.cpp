/*
 * Registers the shell's commands on the main window; the password-change command opens the change
 * dialog modally over that window.
 */
#include "shell/ui/module.h"

#include "shell/befehle.h"
#include "shell/ui/hauptfenster.h"
#include "shell/ui/kennwortdialog.h"

namespace lumora {

void ModuleAnlegen(HauptFenster& fenster) {
    fenster.BefehlRegistrieren(CMD_KENNWORT, [&fenster] { ZeigeKennwortAendern(&fenster); });
}

} // namespace lumora
