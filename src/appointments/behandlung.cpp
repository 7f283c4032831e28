/*
 * Moves treatment rows of tblBehandlung between the database and BehandlungForm, and runs the new,
 * save and delete commands of the treatment window. SetBehandlungRecord loads a row into the form
 * and resets MyProg.Behandlung. GetBehandlungRecord writes the form back. BehandlungSpeichern
 * chains the rights and input checks, that write and a reload. BehandlungModul bundles the state,
 * the list filler, the delete and a label query for the record window, and deletion goes through
 * DatensatzLoeschen with it. The list gets its columns once from BehandlungListeAnlegen and is
 * refilled by AddAllAlleBehandlungInList.
 */
#include "appointments/behandlung.h"

#include "data/datenbank.h"
#include "base/befehle.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "base/zahleingabe.h"

#include <algorithm>

namespace lumora {

// Shown by BehandlungNeu when tblKunde holds no row at all.
const char *const KUNDENDATENBANK_LEER =
    "Die Kundendatenbank ist leer. Bitte geben Sie zu erst einen Kunden ein.\n "
    "Danach können Sie für diesen Kunden Fahrzeuge, Werkstattaufträge, "
    "Rechnungen, Briefe eingeben.";
const char *const BEHANDLUNG_LOESCHEN_FRAGE = "Wollen Sie die Behandlung wirklich löschen?";

namespace {

// Each straight apostrophe becomes "´", so the stored Kuerzel and Bezeichnung hold none.
std::string ohneApostroph(std::string text) {
    StrReplace(text, "'", "´");
    return text;
}

// The duration as whole minutes: the appointment book moves end times by it, so it must read
// as a number that is not negative.
std::string minuten(const std::string &dauer) {
    // std::max clamps a negative reading to 0, so "-15" is stored as "0".
    return Format("%i", std::max(0, AtoI(dauer)));
}

// LIMIT 1 reads at most one row, since only whether any customer exists matters.
bool kundenVorhanden() {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT ID_K FROM tblKunde LIMIT 1;", e);
    return e.nrow > 0;
}

// Five columns to match the five fields of the list query. The two width-0 columns take the two
// ID_B copies out of view.
const std::vector<std::string> kKoepfe = {"", "ID", "Kürzel", "Dauer", "Bezeichnung"};
const std::vector<int> kBreiten = {0, 0, 90, 70, 320};

} // namespace

// The count runs before the row query, so Total is set even when the row is not found.
int SetBehandlungRecord(BehandlungForm &form, int id_b, int single) {
    Ergebnis anzahl;
    ZEP_sqlite_get_table(dBase, "SELECT  ID_B AS 'ID' FROM tblBehandlung;", anzahl);
    MyProg.IBehandlung.Total = anzahl.nrow;
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         single ? Format("SELECT * FROM tblBehandlung WHERE ID_B==%i;", id_b)
                                : std::string("SELECT * FROM tblBehandlung;"),
                         e);
    // Resetting the status clears New and Changed, so a freshly loaded record is not taken as
    // edited.
    MyProg.Behandlung = tagSTATUS{};
    form = BehandlungForm{};
    if (e.nrow < 1) {
        StatusText("", 6);
        return 0;
    }
    // Columns by position: ID_B, Kuerzel, Dauer, Bezeichnung.
    form.ID_B = e.Feld(1, 0);
    form.Kuerzel = e.Feld(1, 1);
    form.Dauer = e.Feld(1, 2);
    form.Bezeichnung = e.Feld(1, 3);
    BehandlungStatus(form);
    return 1;
}

void BehandlungStatus(const BehandlungForm &form) {
    DatensatzStatus(MyProg.IBehandlung.Cursor, MyProg.IBehandlung.Total,
                    form.ID_B.empty() ? std::string() : form.Bezeichnung);
}

int GetBehandlungRecord(BehandlungForm &form, int id_b, long long *neueId) {
    const std::string kuerzel = Q(ohneApostroph(form.Kuerzel));
    const std::string dauer = Q(minuten(form.Dauer));
    const std::string bezeichnung = Q(ohneApostroph(form.Bezeichnung));
    // Passing NULL for ID_B lets SQLite assign the key. It is read back only when the insert
    // succeeded.
    if (id_b == 0) {
        const int rc = ZEP_sqlite_exec(
            dBase,
            Format(
                "INSERT INTO tblBehandlung (ID_B,Kuerzel,\tDauer,Bezeichnung) VALUES (NULL,'%s','%s','%s')",
                kuerzel.c_str(), dauer.c_str(), bezeichnung.c_str()));
        if (rc == 0 && neueId)
            *neueId = LetzteEinfuegeId();
        return rc;
    }
    return ZEP_sqlite_exec(
        dBase, Format("UPDATE tblBehandlung SET Kuerzel ='%s',Dauer ='%s',Bezeichnung='%s' WHERE ID_B ==%i;",
                      kuerzel.c_str(), dauer.c_str(), bezeichnung.c_str(), id_b));
}

int DeleteBehandlungRecord(int id_b) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblBehandlung WHERE ID_B==%i;", id_b));
}

int BehandlungNeu(BehandlungForm &form) {
    if (!BerechtigungPruefen(Fenster::Behandlung, Aktion::Neu))
        return 0;
    if (!kundenVorhanden()) {
        ZEPMBox(KUNDENDATENBANK_LEER, MB_INFO);
        return 0;
    }
    // Resets every field, including ID_B, so nothing of the record shown before is saved with the
    // new one.
    form = BehandlungForm{};
    form.Dauer.assign(1, '0'); // a new treatment lasts 0 minutes until entered
    MyProg.Behandlung.New = 1;
    MyProg.Behandlung.Changed = 0;
    return 1;
}

// Saves only when New or Changed is set. A new, untouched record skips the change-rights check
// because BehandlungNeu already checked the new right. Dauer is validated before anything is
// written, and the reload clears both flags again.
int BehandlungSpeichern(BehandlungForm &form) {
    if (!MyProg.Behandlung.New && !MyProg.Behandlung.Changed)
        return 0;
    const int id_b = MyProg.Behandlung.New ? 0 : AtoI(form.ID_B);
    if (MyProg.Behandlung.Changed && !BerechtigungPruefen(Fenster::Behandlung, Aktion::Aendern))
        return 0;
    if (!ZahlEingabePruefen(form.Dauer, "Dauer (Minuten)", ZahlArt::Ganz))
        return 0;
    long long neu = 0;
    if (GetBehandlungRecord(form, id_b, &neu) != 0)
        return 0;
    // For an update the key is unchanged. For an insert it is the new SQLite key narrowed to int.
    const int gespeichert = id_b ? id_b : static_cast<int>(neu);
    SetBehandlungRecord(form, gespeichert, 1);
    return gespeichert;
}

// Built once on the first call and shared by every later call.
const DatensatzModul &BehandlungModul() {
    static const DatensatzModul modul{
        MyProg.Behandlung,          MyProg.IBehandlung,     Fenster::Behandlung,
        AddAllAlleBehandlungInList, DeleteBehandlungRecord, {},
        BEHANDLUNG_LOESCHEN_FRAGE,  {},
        nullptr,
        [](int id_b) {
            // The trim removes the joining space when one part is missing, so Kuerzel "MN" with no
            // Bezeichnung gives "MN".
            return ErsterWert(Format("SELECT trim(ifnull(Kuerzel,'')||' '||ifnull(Bezeichnung,'')) FROM "
                                     "tblBehandlung WHERE ID_B==%i;",
                                     id_b));
        },
    };
    return modul;
}

int BehandlungLoeschen(int id_b) {
    return DatensatzLoeschen(BehandlungModul(), id_b);
}

void BehandlungListeAnlegen(ListGrid &grid) {
    grid.Anlegen(static_cast<int>(kKoepfe.size()));
    grid.KopfSetzen(kKoepfe);
    grid.BreitenSetzen(kBreiten);
}

void AddAllAlleBehandlungInList(ListGrid &grid) {
    ListGrid::Stapel stapel(grid);
    grid.Leeren();
    // ID_B is selected twice to fill the two hidden leading columns, and rows are appended in key
    // order.
    ZEP_sqlite_exec(
        dBase,
        "SELECT ID_B AS 'ID_B',ID_B AS 'ID_B',Kuerzel AS 'Kürzel',Dauer AS 'Dauer',Bezeichnung AS 'Bez' "
        "FROM tblBehandlung ORDER BY ID_B ASC;",
        [&](int argc, char **argv, char **) {
            grid.ZeileAnhaengen(argc, argv);
            return 0;
        });
}

} // namespace lumora
