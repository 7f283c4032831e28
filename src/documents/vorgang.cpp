#include "documents/vorgang.h"

#include "customers/kunde.h"
#include "data/datenbank.h"
#include "base/textformen.h"

namespace lumora {

int DeleteRechnungRecord(int id_r) {
    for (const char* sql : {"DELETE FROM tblRechnung WHERE ID_R==%i;", "DELETE FROM tblPosition WHERE ID_R==%i;",
                            "UPDATE tblKassenbuch SET ID_Rechnung=' ' WHERE ID_Rechnung==%i;"}) {
        const int rc = ZEP_sqlite_exec(dBase, Format(sql, id_r));
        if (rc != 0)
            return rc;
    }
    return 0;
}

void VorgangBeobachterAnmelden() {
    static const bool angemeldet = [] {
        AdresseGeloeschtBeobachten([](int id_k) {
            Ergebnis vorgaenge;
            int rc = ZEP_sqlite_get_table(dBase, Format("SELECT ID_R FROM tblRechnung WHERE ID_K==%i;", id_k), vorgaenge);
            for (int r = 1; rc == 0 && r <= vorgaenge.nrow; ++r)
                rc = DeleteRechnungRecord(AtoI(vorgaenge.Feld(r, 0)));
            return rc;
        });
        return true;
    }();
    (void)angemeldet;
}

} // namespace lumora
