#include "data/netzwerk.h"

#include "data/datenbank.h"
#include "base/textformen.h"

namespace lumora {

long long myID = 0;

void MyIDLaden() {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, "SELECT MAX(ID_U) AS 'ID_U' FROM tblChanged;", e) != 0)
        return;
    if (e.nrow > 0 && !e.IstNull(1, 0))
        myID = AtoLL(e.Feld(1, 0));
}

void UpdatesLaden() {
    // The lists that other workstations' changes refresh are registered here as the modules
    // arrive; until then a round has nothing to apply.
}

} // namespace lumora
