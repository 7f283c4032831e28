/*
 * Tests the staff records against an empty staff table. The logged-in user is the built-in
 * administrator, who appears in the login list without a row of its own. The tests cover new-form
 * defaults, texts kept as typed, hashed passwords and their checks, login with the stored password
 * and the rights it grants, locking, the list and its observers, rights refusals, deletion and
 * navigation. One helper writes rows directly by SQL, which bypasses the save path and its
 * hashing; the other creates staff through New and Save as the window does.
 */
#include "appointments/mitarbeiter.h"
#include "data/datenbank.h"
#include "shell/anmeldung.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/kennwortform.h"
#include "shell/anmeldung.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

using namespace lumora;

class Mitarbeiter : public test::Umgebung {
  protected:
    // Unlike the other fixtures, nothing is seeded. Each test adds the staff rows it needs.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        meldungen.clear();
    }
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // A staff row written directly, as older data or another workstation left it.
    void anlegen(int id, const std::string &name, const std::string &gesperrt = "0",
                 const std::string &passwort = "") {
        // The given password goes into both password columns exactly as passed, so callers supply
        // an already stored form, such as KennwortAltform or KennwortSpeicherform, when the login
        // must work.
        test::Sql(Format("INSERT INTO tblMitarbeiter (ID_MA,Name,Vorname,Abteilung,Kundenbetreuer,Monteur,"
                          "Zugang_sperren,Password,Password2) VALUES (%i,'%s','Eva','Verkauf','1','0','%s',"
                          "'%s','%s');",
                          id, Q(name).c_str(), gesperrt.c_str(), Q(passwort).c_str(), Q(passwort).c_str()));
    }
    // A new staff member through the window's commands.
    int neu(const std::string &name, const std::string &kennwort, int gesperrt = 0) {
        MitarbeiterForm f;
        EXPECT_EQ(MitarbeiterNeu(f), 1);
        f.Name = name;
        f.Vorname = "Lena";
        // Both inputs receive the same text, so only the length rule decides whether the save
        // passes.
        f.Password = f.Password2 = kennwort;
        f.Zugang_sperren = gesperrt;
        return MitarbeiterSpeichern(f);
    }
};

// Saving hashes the password, keeps every text with apostrophes exactly as typed, and stamps the
// creating user.
TEST_F(Mitarbeiter, NeuerMitarbeiterMitApostrophenUndGehashtemKennwort) {
    MitarbeiterForm f;
    ASSERT_EQ(MitarbeiterNeu(f), 1);
    EXPECT_EQ(MyProg.Mitarbeiter.New, 1);
    // A new form starts in the department "Verkauf".
    EXPECT_EQ(f.Abteilung, "Verkauf");
    // Only the first right box is ticked on a new form.
    for (const auto &r : MITARBEITER_RECHTE)
        EXPECT_EQ(f.*r.feld, std::string(r.spalte) == "Berecht_KV" ? 1 : 0) << r.spalte;

    f.Abteilung = "Chef's Büro";
    f.Vorname = "Ma'ria";
    f.Name = "O'Neil";
    f.Strasse = "Gärtner's Weg 1";
    f.PLZ = "12'34";
    f.Ort = "Köln'";
    f.Tel = "0221'1";
    f.Handy = "0170'2";
    f.Bemerkung = "Mag's ruhig";
    f.Kundenbetreuer = 1;
    f.Berecht_AV = f.Berecht_MA_Del = 1;
    f.Password = f.Password2 = "geheim";
    // Save returns the new id, and no message is raised for these inputs.
    const int id = MitarbeiterSpeichern(f);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(MyProg.Mitarbeiter.New, 0);

    const std::string gespeichert = wert(Format("SELECT Password FROM tblMitarbeiter WHERE ID_MA==%i", id));
    EXPECT_TRUE(IstKennwortHash(gespeichert));
    EXPECT_TRUE(KennwortPruefen(gespeichert, "geheim"));
    // The repeat column holds the same hash as the password column, not the plain repeat text.
    EXPECT_EQ(wert(Format("SELECT Password2 FROM tblMitarbeiter WHERE ID_MA==%i", id)), gespeichert);
    // Erstelltvom records the logged-in user's entry, here the administrator.
    EXPECT_EQ(wert(Format("SELECT Erstelltvom FROM tblMitarbeiter WHERE ID_MA==%i", id)),
              "000 - Administrator");
    EXPECT_EQ(wert(Format("SELECT Berecht_MA_Del FROM tblMitarbeiter WHERE ID_MA==%i", id)), "1");
    // An unticked right is stored as "0", next to the ticked ones stored as "1".
    EXPECT_EQ(wert(Format("SELECT Berecht_MA_New FROM tblMitarbeiter WHERE ID_MA==%i", id)), "0");

    // The form after saving is the stored row: every text back as typed, the password not shown.
    MitarbeiterForm erwartet;
    erwartet.ID_MA = std::to_string(id);
    erwartet.Abteilung = "Chef's Büro";
    erwartet.Vorname = "Ma'ria";
    erwartet.Name = "O'Neil";
    erwartet.Strasse = "Gärtner's Weg 1";
    erwartet.PLZ = "12'34";
    erwartet.Ort = "Köln'";
    erwartet.Tel = "0221'1";
    erwartet.Handy = "0170'2";
    erwartet.Bemerkung = "Mag's ruhig";
    erwartet.Kundenbetreuer = 1;
    // Berecht_KV was ticked by default on the new form and stays set after saving.
    erwartet.Berecht_KV = erwartet.Berecht_AV = erwartet.Berecht_MA_Del = 1;
    // The password inputs come back empty. KennwortGespeichert tells later saves that a password
    // is stored, so empty inputs can keep it.
    erwartet.KennwortGespeichert = 1;
    EXPECT_EQ(f, erwartet);
    EXPECT_EQ(MyProg.IMitarbeiter.Total, 1);
}

TEST_F(Mitarbeiter, KennwortpruefungenBeimSpeichern) {
    struct Fall {
        const char *kennwort;
        const char *wiederholung;
        int gesperrt;
        const char *meldung; // nullptr: saved
    };
    // Each case gives the password, its repeat, the lock flag and the expected message. A password
    // under four characters is refused, and "abcd" with a short repeat also gets the too-short
    // message rather than the mismatch one. A locked login skips every check, even for an empty
    // password.
    const Fall faelle[] = {
        {"abc", "abc", 0, MITARBEITER_KENNWORT_ZU_KURZ},
        {"abcd", "abc", 0, MITARBEITER_KENNWORT_ZU_KURZ},
        {"", "", 0, MITARBEITER_KENNWORT_ZU_KURZ},
        {"abcd", "abce", 0, MITARBEITER_KENNWORT_UNGLEICH},
        {"abcd", "abcd", 0, nullptr},
        {"äöüß", "äöüß", 0, nullptr}, // four characters, eight bytes
        {"abc", "abc", 1, nullptr},   // a locked login needs no password
        {"", "", 1, nullptr},
    };
    // Four of the eight cases save, which the count after the loop confirms.
    for (const auto &fall : faelle) {
        meldungen.clear();
        MitarbeiterForm f;
        ASSERT_EQ(MitarbeiterNeu(f), 1);
        f.Name = "Probe";
        f.Password = fall.kennwort;
        f.Password2 = fall.wiederholung;
        f.Zugang_sperren = fall.gesperrt;
        const int id = MitarbeiterSpeichern(f);
        if (fall.meldung) {
            EXPECT_EQ(id, 0) << fall.kennwort;
            ASSERT_EQ(meldungen.size(), 1u) << fall.kennwort;
            EXPECT_EQ(meldungen[0].text, fall.meldung);
            EXPECT_EQ(meldungen[0].art, MB_FEHLER);
            // A refused save keeps what was typed and the new state.
            EXPECT_EQ(f.Password, fall.kennwort);
            // A refused save keeps the form and the record's new state, so the user can correct
            // the input.
            EXPECT_EQ(MyProg.Mitarbeiter.New, 1);
        } else {
            EXPECT_GT(id, 0) << fall.kennwort;
            EXPECT_TRUE(meldungen.empty()) << fall.kennwort;
        }
        // Cancelling ends the open new record, so each case starts from a fresh MitarbeiterNeu.
        DatensatzAbbrechen(MitarbeiterModul());
    }
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMitarbeiter"), "4");
    EXPECT_EQ(
        std::string(MITARBEITER_KENNWORT_ZU_KURZ),
        "Das eingegebene Kennwort ist möglicherweise zu kurz oder zu einfach.\nWenn Sie jemanden den Zugang "
        "verweigern wollen, bitte aktivieren Sie die Schaltfläche \"Zungang sperren\".");
}

// A stored password survives edits until new text is typed into the inputs.
TEST_F(Mitarbeiter, GespeichertesKennwortBleibtBisEinNeuesGetipptWird) {
    const int id = neu("Weber", "erstes1");
    const auto kennwort = [&] {
        return wert(Format("SELECT Password FROM tblMitarbeiter WHERE ID_MA==%i", id));
    };
    const std::string erstes = kennwort();

    // Changing the address leaves both inputs empty: the stored password stays, no check.
    MitarbeiterForm f;
    // Loading a record never shows the password; it only sets KennwortGespeichert.
    ASSERT_EQ(SetMitarbeiterRecord(f, id), 1);
    EXPECT_EQ(f.KennwortGespeichert, 1);
    EXPECT_TRUE(f.Password.empty());
    DatensatzGeaendert(MyProg.Mitarbeiter);
    f.Ort = "Bremen";
    // With both inputs empty and a password stored, Save skips the password check and leaves the
    // stored value as it was.
    EXPECT_EQ(MitarbeiterSpeichern(f), id);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(kennwort(), erstes);
    EXPECT_EQ(wert(Format("SELECT Ort FROM tblMitarbeiter WHERE ID_MA==%i", id)), "Bremen");

    // A newly typed password is checked and replaces the old one.
    DatensatzGeaendert(MyProg.Mitarbeiter);
    // A typed password is checked and hashed again, and the old one no longer verifies.
    f.Password = f.Password2 = "zweites2";
    EXPECT_EQ(MitarbeiterSpeichern(f), id);
    EXPECT_TRUE(KennwortPruefen(kennwort(), "zweites2"));
    EXPECT_FALSE(KennwortPruefen(kennwort(), "erstes1"));

    // A password in the old stored form stays usable when the record is edited.
    anlegen(8, "Alt", "0", KennwortAltform("altpw"));
    ASSERT_EQ(SetMitarbeiterRecord(f, 8), 1);
    EXPECT_EQ(f.KennwortGespeichert, 1);
    DatensatzGeaendert(MyProg.Mitarbeiter);
    f.Tel = "123";
    EXPECT_EQ(MitarbeiterSpeichern(f), 8);
    EXPECT_TRUE(KennwortPruefen(wert("SELECT Password FROM tblMitarbeiter WHERE ID_MA==8"), "altpw"));

    // Without a stored password the inputs must be filled.
    anlegen(9, "Ohne");
    // This row has an empty password column, so KennwortGespeichert is 0 and empty inputs are
    // refused as too short.
    ASSERT_EQ(SetMitarbeiterRecord(f, 9), 1);
    EXPECT_EQ(f.KennwortGespeichert, 0);
    DatensatzGeaendert(MyProg.Mitarbeiter);
    EXPECT_EQ(MitarbeiterSpeichern(f), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, MITARBEITER_KENNWORT_ZU_KURZ);
}

// A staff member created through the window can log in with the typed password, and the ticked
// rights become the session's rights.
TEST_F(Mitarbeiter, NeuerMitarbeiterMeldetSichAnUndBekommtSeineRechte) {
    MitarbeiterForm f;
    ASSERT_EQ(MitarbeiterNeu(f), 1);
    f.Name = "Kraus";
    f.Password = f.Password2 = "Sonne123";
    f.Berecht_KV_New = f.Berecht_AV = f.Berecht_Termine = f.Berecht_Self = 1;
    const int id = MitarbeiterSpeichern(f);
    ASSERT_GT(id, 0);

    // The entry pads the id to three digits: id 1 gives "001 - Kraus". Larger ids keep all their
    // digits, as "1234 - Groß" below shows.
    const std::string eintrag = Format("%.3i - Kraus", id);
    const auto liste = AddAllMitarbeiter(1);
    ASSERT_NE(std::find(liste.begin(), liste.end(), eintrag), liste.end());

    // KennwortDialogOK reads the chosen entry and the password, as the login dialog passes them.
    KennwortForm anmeldung{eintrag, "falsch"};
    EXPECT_EQ(KennwortDialogOK(anmeldung), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, KENNWORT_FALSCH);

    anmeldung.Kennwort = "Sonne123";
    // On success, the entry becomes Benutzer.Name and the four ticked rights reach the user as
    // Kunde_Neu, Artikel, Termine and Kassenbuch. Rights left unticked, such as Kunde_Change and
    // the staff rights, stay 0.
    ASSERT_EQ(KennwortDialogOK(anmeldung), 1);
    EXPECT_EQ(Benutzer.Name, eintrag);
    EXPECT_EQ(Benutzer.Kunde_Neu, 1);
    EXPECT_EQ(Benutzer.Kunde_Change, 0);
    EXPECT_EQ(Benutzer.Artikel, 1);
    EXPECT_EQ(Benutzer.Termine, 1);
    EXPECT_EQ(Benutzer.Kassenbuch, 1);
    EXPECT_EQ(Benutzer.Mitarbeiter, 0);
    EXPECT_EQ(Benutzer.Mitarbeiter_Neu, 0);
}

TEST_F(Mitarbeiter, GesperrteFehlenNurInDerAnmeldeliste) {
    anlegen(7, "Name");
    anlegen(12, "Gesperrt", "1");
    // With argument 1, the login list starts with the administrator and leaves out locked staff.
    EXPECT_EQ(AddAllMitarbeiter(1), (std::vector<std::string>{"000 - Administrator", "007 - Name"}));
    // With argument 0, the list starts with an empty entry, has no administrator and includes
    // locked staff.
    EXPECT_EQ(AddAllMitarbeiter(0), (std::vector<std::string>{"", "007 - Name", "012 - Gesperrt"}));
    EXPECT_EQ(MitarbeiterEintrag(1234, "Groß"), "1234 - Groß");

    // Ticking "Zugang sperren" disables the password and right inputs.
    MitarbeiterForm f;
    ASSERT_EQ(SetMitarbeiterRecord(f, 12), 1);
    // A locked record disables the password and rights inputs (false); an open one enables them.
    EXPECT_FALSE(EnableMAWindowforZugang(f));
    ASSERT_EQ(SetMitarbeiterRecord(f, 7), 1);
    EXPECT_TRUE(EnableMAWindowforZugang(f));
}

TEST_F(Mitarbeiter, ListeMitJaNeinUndAuswahlDerAnderenFenster) {
    anlegen(7, "Name");
    anlegen(12, "Gesperrt", "1");
    std::vector<std::vector<std::string>> erhalten;
    // The observer receives the entry list each time the staff list is filled, until it is removed
    // by its handle.
    const int handle =
        MitarbeiterAuswahlBeobachten([&](const std::vector<std::string> &e) { erhalten.push_back(e); });

    ListGrid grid;
    MitarbeiterListeAnlegen(grid);
    AddAllMitarbeiterInList(grid);
    ASSERT_EQ(grid.Zeilen(), 2);
    // A row holds the id twice, the padded personnel number, department, first name and name, two
    // empty cells, then Kundenbetreuer, Monteur and the lock flag shown as Ja for 1 and Nein for
    // 0.
    EXPECT_EQ(grid.Zeile(0), (std::vector<std::string>{"7", "7", "007", "Verkauf", "Eva", "Name", "", "",
                                                       "Ja", "Nein", "Nein"}));
    EXPECT_EQ(grid.Zelle(1, 10), "Ja");
    EXPECT_EQ(grid.Kopf(2), "PersonalNr.");
    EXPECT_EQ(grid.Kopf(10), "Zugang gesperrt");
    // Column 1 has width 0, so the second id column is not visible.
    EXPECT_EQ(grid.Breite(1), 0);
    ASSERT_EQ(erhalten.size(), 1u);
    // The observer got one list covering every staff row, locked ones included and without the
    // administrator.
    EXPECT_EQ(erhalten[0], (std::vector<std::string>{"007 - Name", "012 - Gesperrt"}));

    MitarbeiterAuswahlNichtMehrBeobachten(handle);
    AddAllMitarbeiterInList(grid);
    // After unsubscribing, filling the list again notifies no one.
    EXPECT_EQ(erhalten.size(), 1u);
}

// Each of the three staff rights blocks its own command, and every refusal leaves one message.
TEST_F(Mitarbeiter, RechteVerweigernJedenBefehl) {
    const int id = neu("Weber", "geheim1");
    Benutzer.Mitarbeiter_Neu = Benutzer.Mitarbeiter_Change = Benutzer.Mitarbeiter_Del = 0;
    meldungen.clear();

    MitarbeiterForm f;
    EXPECT_EQ(MitarbeiterNeu(f), 0);
    // A refused New does not open a new record.
    EXPECT_EQ(MyProg.Mitarbeiter.New, 0);
    ASSERT_EQ(SetMitarbeiterRecord(f, id), 1);
    DatensatzGeaendert(MyProg.Mitarbeiter);
    f.Name = "Anders";
    EXPECT_EQ(MitarbeiterSpeichern(f), 0);
    EXPECT_EQ(MitarbeiterLoeschen(id), 0);
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, KeineBerechtigungText(Fenster::Mitarbeiter, Aktion::Neu));
    EXPECT_EQ(meldungen[1].text, KeineBerechtigungText(Fenster::Mitarbeiter, Aktion::Aendern));
    EXPECT_EQ(meldungen[2].text,
              "Sie haben keine Berechtigung, einen Mitarbeiter zulöschen.\nDiese Berechtigung wird "
              "Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.");
    // The refused change left the stored name as it was.
    EXPECT_EQ(wert(Format("SELECT Name FROM tblMitarbeiter WHERE ID_MA==%i", id)), "Weber");
}

TEST_F(Mitarbeiter, LoeschenFragtUndRueckt) {
    anlegen(1, "A");
    anlegen(2, "B");
    anlegen(3, "C");
    MitarbeiterForm f;
    // The loaded record supplies the text shown in the delete question.
    SetMitarbeiterRecord(f, 3);
    MyProg.IMitarbeiter.Cursor = 3;

    // With no reply queued, the question counts as no and nothing is deleted.
    EXPECT_EQ(MitarbeiterLoeschen(3), 0); // answered no
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Wollen Sie den Mitarbeiter wirklich löschen?\n ");
    // The question carries the record as "Vorname Name".
    EXPECT_EQ(meldungen[0].datensatz, "Eva C");
    EXPECT_EQ(meldungen[0].art, MB_JANEIN_VORSICHT);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMitarbeiter"), "3");

    Antworten({IDJA});
    EXPECT_EQ(MitarbeiterLoeschen(3), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMitarbeiter"), "2");
    EXPECT_EQ(MyProg.IMitarbeiter.Total, 2);
    // Deleting the last of three moves the cursor from 3 to 2 and drops Total to 2.
    EXPECT_EQ(MyProg.IMitarbeiter.Cursor, 2);
}

// The logged-in staff member (with every staff right) cannot delete or lock their own record and
// so shut themselves out; anyone else's record stays open to both.
TEST_F(Mitarbeiter, EigenenZugangWederLoeschenNochSperren) {
    anlegen(1, "Auer", "0", KennwortSpeicherform("Sonne123"));
    anlegen(2, "Brandt", "0", KennwortSpeicherform("Mond456"));
    // The logged-in name matches the entry of staff id 1, which is what marks that record as the
    // user's own.
    Benutzer.Name = "001 - Auer";
    MitarbeiterForm f;
    SetMitarbeiterRecord(f, 1);
    Antworten({IDJA});
    // The delete is refused even with a yes queued, because the check on the own record raises its
    // message instead of asking.
    EXPECT_EQ(MitarbeiterLoeschen(1), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, MITARBEITER_EIGENER_ZUGANG_LOESCHEN);
    DatensatzGeaendert(MyProg.Mitarbeiter);
    f.Zugang_sperren = 1;
    // Ticking the lock on the own record refuses the save.
    EXPECT_EQ(MitarbeiterSpeichern(f), 0);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, MITARBEITER_EIGENER_ZUGANG_SPERREN);
    // The SQL joins the count and the sum of the lock flags into one value: two rows, none locked.
    EXPECT_EQ(wert("SELECT COUNT(*)||'|'||SUM(Zugang_sperren) FROM tblMitarbeiter"), "2|0");

    DatensatzAbbrechen(MitarbeiterModul());
    SetMitarbeiterRecord(f, 2);
    DatensatzGeaendert(MyProg.Mitarbeiter);
    f.Zugang_sperren = 1;
    // On another staff member's record, the same lock is saved and the delete goes through after a
    // yes.
    EXPECT_EQ(MitarbeiterSpeichern(f), 2);
    Antworten({IDJA});
    EXPECT_EQ(MitarbeiterLoeschen(2), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMitarbeiter"), "1");
}

TEST_F(Mitarbeiter, NavigationUndBefehlszustand) {
    // With the cursor on row 2 of 3, first and previous both lead to row index 0, and next and
    // last both lead to index 2.
    MyProg.IMitarbeiter = {2, 3};
    struct Fall {
        int befehl, zeile;
    };
    for (const auto &fall :
         {Fall{CMD_ERSTER, 0}, Fall{CMD_VORHERIGER, 0}, Fall{CMD_NAECHSTER, 2}, Fall{CMD_LETZTER, 2}})
        EXPECT_EQ(DatensatzNavigation(MitarbeiterModul(), fall.befehl), fall.zeile) << fall.befehl;
    MyProg.IMitarbeiter.Cursor = 1;
    // From the first row there is no previous one, and Erster is offered only when it can move.
    EXPECT_EQ(DatensatzNavigation(MitarbeiterModul(), CMD_VORHERIGER), -1);
    EXPECT_FALSE(DatensatzBefehlsZustand(MitarbeiterModul(), true).Erster);
    MyProg.IMitarbeiter.Cursor = 3;
    // From the last row there is no next one, so Letzter is switched off.
    EXPECT_EQ(DatensatzNavigation(MitarbeiterModul(), CMD_NAECHSTER), -1);
    EXPECT_FALSE(DatensatzBefehlsZustand(MitarbeiterModul(), true).Letzter);

    // Marking the record as edited disables every navigation and the list, leaving Save and
    // Cancel.
    DatensatzGeaendert(MyProg.Mitarbeiter);
    const auto b = DatensatzBefehlsZustand(MitarbeiterModul(), true);
    EXPECT_TRUE(b.Speichern && b.Abbrechen);
    EXPECT_FALSE(b.Neu || b.Loeschen || b.Erster || b.Liste);
    EXPECT_EQ(DatensatzNavigation(MitarbeiterModul(), CMD_ERSTER), -1);
    DatensatzAbbrechen(MitarbeiterModul());
    EXPECT_FALSE(DatensatzBefehlsZustand(MitarbeiterModul(), false).Loeschen);
}
