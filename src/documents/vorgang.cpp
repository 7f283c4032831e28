#include "documents/vorgang.h"

#include "articles/artikel.h"
#include "customers/adresse.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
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
    // Positions of a deleted article stay in their documents as text.
    ArtikelGeloeschtVorgaenge() = [](int id_a) {
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblPosition SET ID_A='' WHERE ID_A==%i;", id_a));
    };
    KundenVorgangsAnbindung& a = VorgangsAnbindung();
    a.rechnungen = [](int id_k) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, Format("SELECT ID_R FROM tblRechnung WHERE Art LIKE '%%Rechnung' AND ID_K==%i;", id_k),
                             e);
        return e.nrow;
    };
    a.geloescht = [](int id_k) {
        Ergebnis vorgaenge;
        int rc = ZEP_sqlite_get_table(dBase, Format("SELECT ID_R FROM tblRechnung WHERE ID_K==%i;", id_k), vorgaenge);
        for (int r = 1; rc == 0 && r <= vorgaenge.nrow; ++r)
            rc = DeleteRechnungRecord(AtoI(vorgaenge.Feld(r, 0)));
        return rc;
    };
    a.lieferadresseGeaendert = [](int id_k) {
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art=='Lieferschein' "
                                             "AND status!='abgeschlossen';",
                                             Q(GetKundenadresseforVorgang("Lieferschein", id_k)).c_str(), id_k));
    };
    a.geaendert = [](int id_k, const std::string& nummer, const std::string& firma) {
        int rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET KundenNr='%s',Kunde='%s' WHERE ID_K==%i AND "
                                               "Status!='abgeschlossen';",
                                               Q(nummer).c_str(), Q(firma).c_str(), id_k));
        if (rc == 0)
            rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art=='Lieferschein' "
                                               "AND status!='abgeschlossen';",
                                               Q(GetKundenadresseforVorgang("Lieferschein", id_k)).c_str(), id_k));
        if (rc == 0)
            rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET Feld2 ='%s' WHERE ID_K==%i AND Art!='Lieferschein' "
                                               "AND status!='abgeschlossen';",
                                               Q(GetKundenadresseforVorgang("Rechnung", id_k)).c_str(), id_k));
        return rc;
    };
}

int VorgangUebertragen(int id_r, int neuerKunde) {
    const auto kunde = KundenNummerUndName(neuerKunde);
    if (!kunde)
        return 0;
    if (ZEP_sqlite_exec(dBase, Format("UPDATE tblRechnung SET ID_K ='%i', KundenNr = '%s', Kunde = '%s',Feld2='' WHERE "
                                      "ID_R=%i;",
                                      neuerKunde, Q(kunde->first).c_str(), Q(kunde->second).c_str(), id_r)) != 0)
        return 0;
    MyProg.Kundennr = Format("%i", neuerKunde);
    ZEPMBox("Die Rechnung wurde erfolgreich übertragen!", MB_INFO);
    return 1;
}

void GekaufteArtikelListeAnlegen(ListGrid& grid) {
    grid.Anlegen(7);
    grid.KopfSetzen({"", "ID", "Artikel-Nr.", "Bezeichnung", "Menge", "Preis", "Datum"});
    grid.BreitenSetzen({0, 0, 110, 320, 80, 90, 90});
}

void AddAllGekaufteArtikelInList(ListGrid& grid, int id_k) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    ZEP_sqlite_exec(
        dBase,
        Format("SELECT ID_P AS 'ID_P',ID_P AS 'ID_P',ArtikelNr AS 'ANr',tblPosition.Bezeichnung AS "
               "'Be',SUM(Abb_Einheit) AS 'Abb_E',VK1 AS 'VK1',VorgangsDatum AS 'Dt' FROM tblPosition,tblRechnung WHERE "
               "tblRechnung.ID_K==%i AND tblPosition.ID_R==tblRechnung.ID_R AND tblPosition.Vorgangsart == 'Rechnung' AND "
               "tblPosition.Art!='Text' AND (tblPosition.Abb_Einheit+0)>0 GROUP BY tblPosition.Artikelnr ORDER BY "
               "substr(VorgangsDatum,7,4)||substr(VorgangsDatum,4,2)||substr(VorgangsDatum,1,2) DESC;",
               id_k),
        [&](int argc, char** argv, char**) {
            if (argc > 0 && argv[0] && AtoLL(argv[0]) > 0) {
                std::vector<std::string> zeile(7);
                for (int i = 0; i < argc && i < 7; ++i)
                    zeile[static_cast<std::size_t>(i)] = argv[i] ? argv[i] : "";
                // Quantity and price in the screen form.
                zeile[4] = BetragZuAnzeige(Fixed(AtoF(zeile[4]), 2));
                zeile[5] = BetragZuAnzeige(zeile[5]);
                grid.ZeileAnhaengen(zeile);
            }
            return 0;
        });
}

} // namespace lumora
