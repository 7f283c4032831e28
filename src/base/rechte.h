// The rights of the logged-in user applied to the program: which modules appear and whether a
// record may be created, changed or deleted in a window.
#pragma once

#include <string>

namespace lumora {

// The modules of the main window that a right can hide.
enum class Modul { Kunden, Artikel, OffenePosten, Termine, Auswertungen, Kassenbuch, Mitarbeiter, Behandlung };

// 1 when the logged-in user may see the module. Customers are always visible; the article right
// also governs the treatments.
int ModulErlaubt(Modul modul);
// The same for the module-switching commands 550-559 (toolbar buttons, menu entries and keys);
// every other command is allowed.
int BefehlErlaubt(int befehl);

// The windows whose record commands are guarded. Customers, documents, dunning, vouchers and
// treatments share the customer rights.
enum class Fenster { Kunde, Vorgang, Mahnung, Gutschein, Behandlung, Artikel, Mitarbeiter };
enum class Aktion { Neu, Aendern, Loeschen };

// The refusal text for the action in the window.
std::string KeineBerechtigungText(Fenster fenster, Aktion aktion);
// The check every record command makes before acting: returns 1 when the right is granted;
// otherwise shows the refusal (error box) and returns 0, and the command does nothing.
int BerechtigungPruefen(Fenster fenster, Aktion aktion);

} // namespace lumora
