// lumora_plz <quelle> <ziel>: builds the postal-code database "plz.db" from the postal-code and
// area-code lists in the folder quelle (see customers/plz.h). The build runs it when the lists are
// there; a studio can run it by hand into its data directory.
#include "customers/plz.h"

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: lumora_plz <Ordner mit den Postleitzahl-Listen> <Ziel, z. B. plz.db>\n");
        return 2;
    }
    const auto anfang = std::chrono::steady_clock::now();
    const lumora::PLZBauBericht b = lumora::PLZDatenbankBauen(argv[1], argv[2]);
    if (!b.ok) {
        std::fprintf(stderr, "%s\n", b.fehler.c_str());
        return 1;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anfang).count();
    std::printf("%s: %i Orte in Deutschland (%i Großkundenzeilen ausgelassen), %i in Österreich, %i in der "
                "Schweiz; %i von %i deutschen Postleitzahlen mit Vorwahl; %lld ms\n",
                argv[2], b.zeilenDE, b.grosskunden, b.zeilenAT, b.zeilenCH, b.plzDEmitVorwahl, b.plzDE,
                static_cast<long long>(ms));
    return 0;
}
