// Several workstations on one database file: the rules by which a change-log row refreshes what a
// workstation shows, a polling round's mark and trimming, two workstations in two processes, and
// a soak run of four saving workstations while a fifth holds the write lock now and then.
#include "appointments/mitarbeiter.h"
#include "cashbook/kassenbuch.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "data/netzwerk.h"
#include "data/schema.h"
#include "data/sqlfunktionen.h"
#include "documents/position.h"
#include "documents/vorgang.h"
#include "receivables/zahlung.h"
#include "settings/einstellungen.h"
#include "settings/nummernkreise.h"
#include "shell/start.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <thread>

using namespace lumora;

namespace {

std::string vorlageAusEinstellungen(const std::string &kurz) {
    const auto kreis = VorgangsKreis(kurz);
    return kreis ? *NummernkreisVon(*kreis).vorlage : std::string();
}

void echtSchlafen(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class Mehrplatz : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        for (Kreis k : {Kreis::Rechnung, Kreis::Angebot, Kreis::Auftragsbestaetigung, Kreis::Gutschrift,
                        Kreis::Lieferschein, Kreis::Bestellung})
            *NummernkreisVon(k).vorlage = "0000";
        NummernkreiseSetzen(vorlageAusEinstellungen);
        VorgangBeobachterAnmelden();
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        ASSERT_GT(KassenbuchJahrAnlegen(2015), 0);
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede,Strasse,PLZ,Ort,Land,MwSt) VALUES "
                  "(1,'Kunde','10001','Schönfeld','Jürgen','Herr','Lindenstraße 4','80331','München','','Volle');"
                  "INSERT INTO tblMitarbeiter (ID_MA,Abteilung,Vorname,Name,Kundenbetreuer,Monteur,Zugang_sperren) "
                  "VALUES ('7','Kosmetik','Anna','Weiß','1','0','0');");
        ZEP_AG = 1;
        Hooks().schlafen = echtSchlafen;
        myID = 0;
        MyIDLaden();
        meldungen.clear();
    }
    void TearDown() override {
        NetzAnzeigenAbmelden();
        KundenbereichSeite = -1;
        myID = 0;
        Kasse.geaendert = nullptr;
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }

    static Vorgang rechnung(int id_k, const std::string &bezeichnung) {
        Vorgang v;
        v.ID_K = id_k;
        v.Art = "Rechnung";
        v.Datum = "05.03.2015";
        v.Nummer = SetVorgangsnummer(v.Art, v.Datum);
        v.Zahlungsweise = "Rechnung";
        v.Status = "nicht begonnen";
        v.Zahlung = "0,00";
        v.Mitarbeiter = "Anna Weiß";
        v.Bezeichnung = bezeichnung;
        PositionsEingabe e;
        e.artikel.Art = "Sonstiges";
        e.artikel.Bezeichnung = "Gesichtsbehandlung";
        e.artikel.Menge = "1";
        e.artikel.Einheit = "St";
        e.artikel.Preis = "45,00";
        e.artikel.Rabatt = "0";
        e.artikel.MwSt = "19,00";
        e.artikel.EK = "0,00";
        v.positionen = {PositionBerechnen(e, "Volle")};
        return v;
    }
    static int kundeAnlegen(const std::string &firma) {
        KundeForm f;
        if (KundeNeu(f) != 1)
            return 0;
        f.Firma = firma;
        f.Anrede = "Frau";
        f.Strasse = "Lindenweg 3";
        f.PLZ = "12345";
        f.Ort = "Musterstadt";
        return KundeSpeichern(f);
    }
    static int buchen(const std::string &text) {
        KassenbuchNeu();
        Kasse.Form.Buchungsart = "Einnahme";
        KassenbuchArtGewaehlt(Kasse.Form);
        Kasse.Form.Datum = "05.03.2015";
        Kasse.Form.Betragbrutto = "10,00";
        Kasse.Form.Buchungstext = text;
        return KassenbuchSpeichern();
    }
    static std::string wert(const std::string &sql) { return ErsterWert(sql); }
    static int zahl(const std::string &sql) { return AtoI(ErsterWert(sql)); }
    // Keys of the rows of a list, in row order.
    static std::vector<std::string> schluessel(const ListGrid &grid) {
        std::vector<std::string> s;
        for (int z = 0; z < grid.Zeilen(); ++z)
            s.emplace_back(grid.Zelle(z, 1));
        return s;
    }
};

// ---- The rules of one log row ---------------------------------------------------------------

// What a fake page records of the refreshes it receives.
struct Seite {
    ListGrid liste{3}, zweite{3};
    tagTABELLENINFO info;
    tagSTATUS status;
    int gezeigt = 0;
    std::vector<std::string> ereignisse;

    NetzAnzeige anzeige(int nurAufSeite = -1) {
        NetzAnzeige a;
        a.liste = &liste;
        a.zweite = &zweite;
        a.info = &info;
        a.nurAufKundenSeite = nurAufSeite;
        a.zeileEinlesen = [this](int id) {
            ereignisse.push_back(Format("einlesen %i", id));
            liste.ZeileNachSchluesselAuffrischen({std::to_string(id), std::to_string(id), "neu"});
        };
        a.status = &status;
        a.gezeigt = [this] { return gezeigt; };
        a.neuLaden = [this](int id) { ereignisse.push_back(Format("zeigen %i", id)); };
        a.danach = [this] { ereignisse.push_back("danach"); };
        return a;
    }
    void zeilen(std::initializer_list<int> ids) {
        for (int id : ids) {
            liste.ZeileAnhaengen({std::to_string(id), std::to_string(id), "alt"});
            zweite.ZeileAnhaengen({std::to_string(id), std::to_string(id), "alt"});
        }
    }
};

TEST_F(Mehrplatz, EineLogzeileFolgtDenRegelnDerSeite) {
    struct Fall {
        const char *name;
        int nurAufSeite, gezeigteSeite;
        const char *vorgang;
        int id, gezeigt, neu, geaendert;
        std::vector<std::string> ereignisse;
        std::vector<std::string> liste, zweite;
    };
    const Fall faelle[] = {
        {"Einfügen auf der Seite", 1, 1, "INSERT", 9, 0, 0, 0, {"einlesen 9", "danach"}, {"3", "5", "9"}, {"3", "5"}},
        {"Ändern des gezeigten Satzes", 1, 1, "UPDATE", 5, 5, 0, 0,
         {"einlesen 5", "zeigen 5", "danach"}, {"3", "5"}, {"3", "5"}},
        {"Löschen nimmt beide Zeilen", -1, 0, "DELETE", 3, 0, 0, 0, {"danach"}, {"5"}, {"5"}},
        {"Gezeigter Satz gelöscht", -1, 0, "DELETE", 5, 5, 0, 0, {"zeigen 0", "danach"}, {"3"}, {"3"}},
        // Another page of the customer area: the lists stay, the record on screen still follows.
        {"Andere Seite", 1, 2, "UPDATE", 5, 5, 0, 0, {"zeigen 5", "danach"}, {"3", "5"}, {"3", "5"}},
        {"Andere Seite, Löschen", 1, -1, "DELETE", 3, 0, 0, 0, {"danach"}, {"3", "5"}, {"3", "5"}},
        // A record being entered or edited is never replaced; its list row is.
        {"Geänderter Satz bleibt", -1, 0, "UPDATE", 5, 5, 0, 1, {"einlesen 5", "danach"}, {"3", "5"}, {"3", "5"}},
        {"Neuer Satz bleibt", -1, 0, "UPDATE", 5, 5, 1, 0, {"einlesen 5", "danach"}, {"3", "5"}, {"3", "5"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        NetzAnzeigenAbmelden();
        Seite s;
        s.zeilen({3, 5});
        s.liste.AuswahlSetzen(1);
        s.gezeigt = f.gezeigt;
        s.status.New = f.neu;
        s.status.Changed = f.geaendert;
        NetzAnzeigeAnmelden("tblRechnung", s.anzeige(f.nurAufSeite));
        KundenbereichSeite = f.gezeigteSeite;
        EXPECT_EQ(AddChangeFromNetwork("tblRechnung", f.vorgang, std::to_string(f.id)), 1);
        EXPECT_EQ(s.ereignisse, f.ereignisse);
        EXPECT_EQ(schluessel(s.liste), f.liste);
        EXPECT_EQ(schluessel(s.zweite), f.zweite);
        if (f.nurAufSeite < 0 || f.nurAufSeite == f.gezeigteSeite) {
            // The total is the list's row count, the cursor stays on the selected record.
            EXPECT_EQ(s.info.Total, s.liste.Zeilen());
            EXPECT_EQ(s.info.Cursor, s.liste.Auswahl() + 1);
        }
    }
}

TEST_F(Mehrplatz, TabellennameUndVollstaendigesNeulesen) {
    Seite kunde, personal;
    NetzAnzeigeAnmelden("tblKunde", kunde.anzeige());
    NetzAnzeige p = personal.anzeige();
    // The whole list is read again before a deletion is applied.
    p.alleEinlesen = [&personal] { personal.ereignisse.push_back("alle"); };
    NetzAnzeigeAnmelden("tblMitarbeiter", std::move(p));
    personal.zeilen({4, 7});

    // A name that occurs within the announced one matches; another table's page is not touched.
    AddChangeFromNetwork("Mitarbeiter", "DELETE", "4");
    EXPECT_EQ(personal.ereignisse, (std::vector<std::string>{"alle", "danach"}));
    EXPECT_EQ(schluessel(personal.liste), (std::vector<std::string>{"7"}));
    EXPECT_TRUE(kunde.ereignisse.empty());
    AddChangeFromNetwork("tblKundenkontakt", "INSERT", "1");
    AddChangeFromNetwork("", "INSERT", "1");
    EXPECT_TRUE(kunde.ereignisse.empty());
}

// ---- A polling round -------------------------------------------------------------------------

TEST_F(Mehrplatz, RundeWendetAlleZeilenAnUndKuerztDasLog) {
    Seite s;
    NetzAnzeige a = s.anzeige();
    a.status = nullptr;
    NetzAnzeigeAnmelden("tblKunde", std::move(a));
    const long long start = myID;
    // 120 changes of one address; the log holds 120 rows above the mark.
    for (int i = 0; i < 120; ++i)
        test::Sql(Format("UPDATE tblKunde SET Ort='Ort %i' WHERE ID_K==1;", i));
    UpdatesLaden();
    EXPECT_EQ(std::count(s.ereignisse.begin(), s.ereignisse.end(), "einlesen 1"), 120);
    EXPECT_EQ(myID, start + 120);
    EXPECT_EQ(zahl("SELECT MAX(ID_U) FROM tblChanged;"), myID);
    // Rows below the mark minus 50 are gone, the 50 below it stay.
    EXPECT_EQ(zahl(Format("SELECT count(*) FROM tblChanged WHERE ID_U<%lli;", myID - 50)), 0);
    EXPECT_EQ(zahl("SELECT count(*) FROM tblChanged;"), 51);

    // A round with nothing new applies nothing and keeps the mark.
    s.ereignisse.clear();
    UpdatesLaden();
    EXPECT_TRUE(s.ereignisse.empty());
    EXPECT_EQ(myID, start + 120);

    // A round never runs inside an open transaction (the timer may fire in a message box).
    test::Sql("UPDATE tblKunde SET Ort='Nachher' WHERE ID_K==1;");
    test::Sql("BEGIN IMMEDIATE;");
    UpdatesLaden();
    EXPECT_TRUE(s.ereignisse.empty());
    test::Sql("COMMIT;");
    EXPECT_FALSE(UpdatesLaden());
    EXPECT_EQ(s.ereignisse.size(), 2u);

    // Rows above the mark removed before this workstation read them: the round says so.
    for (int i = 0; i < 3; ++i)
        test::Sql(Format("UPDATE tblKunde SET Ort='Weg %i' WHERE ID_K==1;", i));
    test::Sql(Format("DELETE FROM tblChanged WHERE ID_U<=%lli;", myID + 2));
    EXPECT_TRUE(UpdatesLaden());
    EXPECT_EQ(myID, start + 124);
    EXPECT_FALSE(UpdatesLaden());
    EXPECT_TRUE(meldungen.empty());
}

// ---- Two workstations in two processes -------------------------------------------------------

// The other workstation: a forked process with its own connection to the file, running commands
// sent over a pipe one at a time and answering each with a number.
class Gegenstelle {
  public:
    Gegenstelle(std::function<int(int befehl, int wert)> arbeit) {
        ZEP_sqlite_close();
        int hin[2], zurueck[2];
        EXPECT_EQ(pipe(hin), 0);
        EXPECT_EQ(pipe(zurueck), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(hin[1]);
            close(zurueck[0]);
            int code = 0;
            try {
                OpenDatabase("lumora.crm");
                int nachricht[2];
                while (read(hin[0], nachricht, sizeof nachricht) == sizeof nachricht && nachricht[0] != 0) {
                    const int antwort = arbeit(nachricht[0], nachricht[1]);
                    if (write(zurueck[1], &antwort, sizeof antwort) != sizeof antwort)
                        break;
                }
                ZEP_sqlite_close();
            } catch (...) {
                code = 91;
            }
            _exit(code);
        }
        close(hin[0]);
        close(zurueck[1]);
        hin_ = hin[1];
        zurueck_ = zurueck[0];
        OpenDatabase("lumora.crm");
    }
    int operator()(int befehl, int wert = 0) {
        const int nachricht[2] = {befehl, wert};
        int antwort = -1;
        if (write(hin_, nachricht, sizeof nachricht) != sizeof nachricht ||
            read(zurueck_, &antwort, sizeof antwort) != sizeof antwort)
            ADD_FAILURE() << "Die Gegenstelle antwortet nicht";
        return antwort;
    }
    ~Gegenstelle() {
        if (pid_ > 0)
            Beenden();
    }
    Gegenstelle(const Gegenstelle &) = delete;
    Gegenstelle &operator=(const Gegenstelle &) = delete;
    // The exit code of the other workstation.
    int Beenden() {
        if (pid_ <= 0)
            return 99;
        const int ende[2] = {0, 0};
        (void)!write(hin_, ende, sizeof ende);
        close(hin_);
        close(zurueck_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }

  private:
    pid_t pid_ = -1;
    int hin_ = -1, zurueck_ = -1;
};

enum Befehl { KUNDE_NEU = 1, KUNDE_LOESCHEN, RECHNUNG_NEU, RECHNUNG_AENDERN, PERSONAL_AENDERN, VIELE_AENDERUNGEN };

TEST_F(Mehrplatz, ZweiArbeitsplaetzeSehenEinanderUeberDasLog) {
    ZEP_sqlite_close();
    Gegenstelle a([this](int befehl, int wert) {
        switch (befehl) {
        case KUNDE_NEU:
            return kundeAnlegen("Studio Lindenblüte");
        case KUNDE_LOESCHEN:
            return DeleteKundeRecord(wert) == 0 ? 1 : 0;
        case RECHNUNG_NEU: {
            Vorgang v = rechnung(wert, "Erste Behandlung");
            return VorgangSpeichern(v, VORGANG_NEU);
        }
        case RECHNUNG_AENDERN: {
            auto v = VorgangLaden(wert);
            if (!v)
                return 0;
            v->Bezeichnung = "Geändert an A";
            return VorgangSpeichern(*v, VORGANG_BEARBEITEN);
        }
        case PERSONAL_AENDERN:
            return ZEP_sqlite_exec(dBase, Format("UPDATE tblMitarbeiter SET Ort='Ort von A' WHERE ID_MA=='%i';", wert)) == 0
                       ? 1
                       : 0;
        case VIELE_AENDERUNGEN:
            for (int i = 0; i < wert; ++i)
                if (ZEP_sqlite_exec(dBase, Format("UPDATE tblKunde SET Ort='Runde %i' WHERE ID_K==1;", i)) != 0)
                    return 0;
            return 1;
        }
        return 0;
    });
    ASSERT_NE(dBase, nullptr);
    myID = 0;
    MyIDLaden();

    // B: the address list, the documents page of address 1 with one document shown, the staff
    // list with staff member 7 being edited.
    ListGrid kunden, gruppiert, vorgaenge, baum, personal;
    KundenListeAnlegen(kunden);
    KundenListeAnlegen(gruppiert);
    AddAllKundenInList(kunden);
    VorgangsListeAnlegen(vorgaenge);
    VorgangsListeAnlegen(baum);
    MitarbeiterListeAnlegen(personal);
    AddAllMitarbeiterInList(personal);
    NetzAnzeige k;
    k.liste = &kunden;
    k.zweite = &gruppiert;
    k.info = &MyProg.IKunde;
    k.zeileEinlesen = [&](int id) { AddEinenKundenInList(kunden, &gruppiert, id, false); };
    NetzAnzeigeAnmelden("tblKunde", std::move(k));
    std::optional<Vorgang> gezeigt;
    NetzAnzeige v;
    v.liste = &vorgaenge;
    v.zweite = &baum;
    v.info = &MyProg.IRechnung;
    v.nurAufKundenSeite = 1;
    v.zeileEinlesen = [&](int id) { AddEineRechnungInList(vorgaenge, &baum, 1, id); };
    v.status = &MyProg.Rechnung;
    v.gezeigt = [&] { return gezeigt ? gezeigt->ID_R : 0; };
    v.neuLaden = [&](int id) { gezeigt = id > 0 ? VorgangLaden(id) : std::nullopt; };
    NetzAnzeigeAnmelden("tblRechnung", std::move(v));
    MitarbeiterForm bearbeitet;
    ASSERT_EQ(SetMitarbeiterRecord(bearbeitet, 7, 1), 1);
    bearbeitet.Ort = "Tippt B gerade";
    MyProg.Mitarbeiter.Changed = 1;
    NetzAnzeige p;
    p.liste = &personal;
    p.info = &MyProg.IMitarbeiter;
    p.alleEinlesen = [&] { AddAllMitarbeiterInList(personal); };
    p.status = &MyProg.Mitarbeiter;
    p.gezeigt = [&] { return AtoI(bearbeitet.ID_MA); };
    p.neuLaden = [&](int id) { SetMitarbeiterRecord(bearbeitet, id, 1); };
    NetzAnzeigeAnmelden("tblMitarbeiter", std::move(p));
    KundenbereichSeite = 1;

    // A customer created on A is in B's list after one round; B's selection stays where it was.
    kunden.AuswahlSetzen(0);
    const int neu = a(KUNDE_NEU);
    ASSERT_GT(neu, 0);
    UpdatesLaden();
    EXPECT_EQ(kunden.ZeileZuSchluessel(std::to_string(neu)), 1);
    EXPECT_EQ(kunden.Auswahl(), 0);
    EXPECT_EQ(MyProg.IKunde.Total, 2);

    // A document saved on A enters the list of its address; changed on A while B shows it, B
    // shows the changed one.
    const int id_r = a(RECHNUNG_NEU, 1);
    ASSERT_GT(id_r, 0);
    UpdatesLaden();
    EXPECT_EQ(schluessel(vorgaenge), (std::vector<std::string>{std::to_string(id_r)}));
    gezeigt = VorgangLaden(id_r);
    ASSERT_EQ(a(RECHNUNG_AENDERN, id_r), id_r);
    UpdatesLaden();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(gezeigt->Bezeichnung, "Geändert an A");
    EXPECT_EQ(vorgaenge.Zeilen(), 1);

    // The staff member B is editing keeps B's input; the list row shows A's change.
    ASSERT_GT(a(PERSONAL_AENDERN, 7), 0);
    UpdatesLaden();
    EXPECT_EQ(bearbeitet.Ort, "Tippt B gerade");
    EXPECT_EQ(wert("SELECT Ort FROM tblMitarbeiter WHERE ID_MA=='7';"), "Ort von A");
    EXPECT_EQ(std::string(personal.Zelle(personal.ZeileZuSchluessel("7"), 7)), "Ort von A");
    MyProg.Mitarbeiter.Changed = 0;

    // B's own save: its list row is set by the save and replaced, not doubled, by the round.
    const int eigener = kundeAnlegen("Eigene Kundin");
    ASSERT_GT(eigener, 0);
    AddEinenKundenInList(kunden, &gruppiert, eigener);
    UpdatesLaden();
    EXPECT_EQ(kunden.Zeilen(), 3);
    const auto zeilen = schluessel(kunden);
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), std::to_string(eigener)), 1);

    // A deletion on A removes the row on B.
    ASSERT_EQ(a(KUNDE_LOESCHEN, neu), 1);
    UpdatesLaden();
    EXPECT_EQ(kunden.ZeileZuSchluessel(std::to_string(neu)), -1);
    EXPECT_EQ(MyProg.IKunde.Total, 2);

    // Many changes between two rounds: none is skipped, the log keeps 50 rows below the mark.
    ASSERT_EQ(a(VIELE_AENDERUNGEN, 80), 1);
    UpdatesLaden();
    EXPECT_EQ(std::string(kunden.Zelle(kunden.ZeileZuSchluessel("1"), 8)), "Runde 79");
    EXPECT_EQ(myID, AtoLL(wert("SELECT MAX(ID_U) FROM tblChanged;")));
    EXPECT_EQ(zahl(Format("SELECT count(*) FROM tblChanged WHERE ID_U<%lli;", myID - 50)), 0);

    EXPECT_EQ(a.Beenden(), 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text;
}

// The cash book announces its own window state: another workstation's booking enters the list of
// the year with the balance; the booking on screen follows unless it is being edited.
TEST_F(Mehrplatz, KassenbuchFolgtDemLogDesAnderenArbeitsplatzes) {
    KassenbuchOeffnen();
    KassenbuchJahrWaehlen("2015");
    const int eigene = buchen("Eigene Buchung");
    ASSERT_GT(eigene, 0);
    KassenbuchNetzAnmelden();
    int gemeldet = 0;
    Kasse.geaendert = [&] { ++gemeldet; };
    ZEP_sqlite_close();
    Gegenstelle a([](int befehl, int wert) {
        if (befehl == 1) {
            KassenbuchZuruecksetzen();
            KassenbuchOeffnen();
            KassenbuchJahrWaehlen("2015");
            return buchen("Von A");
        }
        return ZEP_sqlite_exec(dBase, Format("UPDATE tblKassenbuch SET Buchungstext='Text %i von A' WHERE ID_KB==%i;",
                                             befehl, wert)) == 0
                   ? 1
                   : 0;
    });
    const int zeilen = Kasse.Liste.Zeilen();
    const std::string bestand = Kasse.BestandText;

    const int vonA = a(1);
    ASSERT_GT(vonA, 0);
    UpdatesLaden();
    EXPECT_EQ(Kasse.Liste.Zeilen(), zeilen + 1);
    EXPECT_GE(Kasse.Liste.ZeileZuSchluessel(std::to_string(vonA)), 0);
    EXPECT_NE(Kasse.BestandText, bestand);
    EXPECT_EQ(MyProg.IKassenbuch.Total, zeilen + 1);
    EXPECT_EQ(Kasse.ID_KB, eigene);
    EXPECT_GT(gemeldet, 0);

    // The booking on screen, being edited, keeps what is typed; its list row shows A's text.
    MyProg.Kassenbuch.Changed = 1;
    Kasse.Form.Buchungstext = "B tippt";
    ASSERT_EQ(a(2, eigene), 1);
    UpdatesLaden();
    EXPECT_EQ(Kasse.Form.Buchungstext, "B tippt");
    EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.ZeileZuSchluessel(std::to_string(eigene)), 4), "Text 2 von A");
    // Not edited, it shows the change.
    MyProg.Kassenbuch.Changed = 0;
    ASSERT_EQ(a(3, eigene), 1);
    UpdatesLaden();
    EXPECT_EQ(Kasse.Form.Buchungstext, "Text 3 von A");
    EXPECT_EQ(a.Beenden(), 0);
    EXPECT_TRUE(meldungen.empty());
}

// A backup restored on one workstation: the other notices at its next round, says so, and works
// on with the restored file instead of failing on every write.
TEST_F(Mehrplatz, WiederherstellungAnEinemAnderenArbeitsplatz) {
    const std::string sicherung = (verzeichnis / "sicherung" / "sicherung.crm").string();
    std::filesystem::create_directories(verzeichnis / "sicherung");
    ASSERT_EQ(SicherungKopieren(sicherung), 0);
    test::Sql("UPDATE tblKunde SET Ort='Nach der Sicherung' WHERE ID_K==1;");
    MyIDLaden();
    ZEP_sqlite_close();
    Gegenstelle a([&](int, int) { return DatensicherungZurueckspielen(sicherung); });
    ASSERT_EQ(a(1), 1);
    EXPECT_EQ(a.Beenden(), 0);

    // Before the round a write meets the replaced file and says what happened.
    meldungen.clear();
    EXPECT_NE(ZEP_sqlite_exec(dBase, "UPDATE tblKunde SET Ort='Verloren' WHERE ID_K==1;"), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("durch eine Datensicherung ersetzt"), std::string::npos);

    meldungen.clear();
    EXPECT_EQ(NetzwerkRunde(), 1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, DATENBANK_ERSETZT);
    EXPECT_EQ(wert("SELECT Ort FROM tblKunde WHERE ID_K==1;"), "München");
    EXPECT_EQ(myID, AtoLL(wert("SELECT MAX(ID_U) FROM tblChanged;")));
    EXPECT_EQ(ZEP_sqlite_exec(dBase, "UPDATE tblKunde SET Ort='Geschrieben' WHERE ID_K==1;"), 0);
    EXPECT_EQ(NetzwerkRunde(), 0);
}

// ---- Soak ------------------------------------------------------------------------------------

// What one workstation of the soak run did.
struct Bilanz {
    int platz = 0, kunden = 0, vorgaenge = 0, zahlungen = 0, buchungen = 0, fehler = 0, meldungen = 0, runden = 0;
    int Summe() const { return kunden + vorgaenge + zahlungen + buchungen; }
};

int dauerSekunden() {
    const char *text = std::getenv("LUMORA_DAUERLAUF_SEKUNDEN");
    const int s = text ? std::atoi(text) : 0;
    return s > 0 ? s : 30;
}

// Four workstations save addresses, invoices, payments and cash bookings on one file as fast as
// they can, each polling the log every three seconds, while a fifth connection holds the write
// lock for one to three seconds now and then. The short form runs in the test command; the long
// one with LUMORA_DAUERLAUF_SEKUNDEN=600 (see README).
TEST_F(Mehrplatz, Dauerlauf) {
    constexpr int kArbeitsplaetze = 4;
    const int sekunden = dauerSekunden();
    ZEP_sqlite_close();
    int start[2], ergebnis[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(ergebnis), 0);
    std::vector<pid_t> kinder;
    for (int platz = 0; platz < kArbeitsplaetze; ++platz) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            close(ergebnis[0]);
            char c;
            if (read(start[0], &c, 1) != 1)
                _exit(90);
            Bilanz b;
            b.platz = platz + 1;
            int code = 0;
            try {
                OpenDatabase("lumora.crm");
                MyIDLaden();
                ListGrid kunden;
                KundenListeAnlegen(kunden);
                AddAllKundenInList(kunden);
                NetzAnzeige k;
                k.liste = &kunden;
                k.info = &MyProg.IKunde;
                k.zeileEinlesen = [&](int id) { AddEinenKundenInList(kunden, nullptr, id, false); };
                NetzAnzeigeAnmelden("tblKunde", std::move(k));
                KassenbuchZuruecksetzen();
                KassenbuchOeffnen();
                KassenbuchJahrWaehlen("2015");
                const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
                auto runde = std::chrono::steady_clock::now() + std::chrono::seconds(3);
                int letzteRechnung = 0;
                // Address, invoice, its payment, cash booking, over and over.
                for (int i = 0; std::chrono::steady_clock::now() < ende; ++i) {
                    const std::size_t vorher = meldungen.size();
                    bool ok = true;
                    switch (i % 4) {
                    case 0:
                        ok = kundeAnlegen(Format("Platz %i Kundin %i", platz, i)) > 0;
                        b.kunden += ok;
                        break;
                    case 1: {
                        Vorgang v = rechnung(1, Format("Platz %i", platz));
                        letzteRechnung = VorgangSpeichern(v, VORGANG_NEU);
                        ok = letzteRechnung > 0;
                        b.vorgaenge += ok;
                        break;
                    }
                    case 2: {
                        auto z = letzteRechnung > 0 ? ZahlungOeffnen(letzteRechnung) : std::nullopt;
                        ok = z && GetRechnungZahlungRecord(*z) == 1;
                        b.zahlungen += ok;
                        break;
                    }
                    default:
                        ok = buchen(Format("Platz %i", platz)) > 0;
                        b.buchungen += ok;
                        break;
                    }
                    b.fehler += !ok;
                    b.meldungen += static_cast<int>(meldungen.size() - vorher);
                    if (std::chrono::steady_clock::now() >= runde) {
                        UpdatesLaden();
                        ++b.runden;
                        runde += std::chrono::seconds(3);
                        // The list holds every address exactly once.
                        const auto s = schluessel(kunden);
                        if (std::set<std::string>(s.begin(), s.end()).size() != s.size())
                            ++b.fehler;
                    }
                }
                ZEP_sqlite_close();
            } catch (...) {
                code = 91;
            }
            (void)!write(ergebnis[1], &b, sizeof b);
            _exit(code);
        }
        kinder.push_back(pid);
    }
    close(start[0]);
    close(ergebnis[1]);

    // The fifth connection: now and then it holds the write lock for one to three seconds.
    sqlite3 *sperre = nullptr;
    ASSERT_EQ(sqlite3_open("lumora.crm", &sperre), SQLITE_OK);
    sqlite3_busy_timeout(sperre, 60000);
    const std::string los(kArbeitsplaetze, 'x');
    ASSERT_EQ(write(start[1], los.data(), los.size()), static_cast<ssize_t>(los.size()));
    close(start[1]);
    std::mt19937 zufall(42);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    int sperren = 0;
    while (std::chrono::steady_clock::now() + std::chrono::seconds(4) < ende) {
        echtSchlafen(2000 + static_cast<int>(zufall() % 3000));
        if (sqlite3_exec(sperre, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        ++sperren;
        echtSchlafen(1000 + static_cast<int>(zufall() % 2000));
        sqlite3_exec(sperre, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(sperre);

    std::vector<Bilanz> bilanzen;
    int abgelehnt = 0;
    for (pid_t pid : kinder) {
        Bilanz b;
        if (read(ergebnis[0], &b, sizeof b) == sizeof b)
            bilanzen.push_back(b);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++abgelehnt;
    }
    close(ergebnis[0]);
    DatenbankOeffnen();
    ASSERT_EQ(bilanzen.size(), static_cast<std::size_t>(kArbeitsplaetze));

    Bilanz summe;
    int langsamster = bilanzen[0].Summe(), schnellster = bilanzen[0].Summe();
    for (const Bilanz &b : bilanzen) {
        std::cout << Format("Arbeitsplatz %i: %i Speicherungen (%i Adressen, %i Rechnungen, %i Zahlungen, %i "
                            "Kassenbuchungen), %i Fehler, %i Meldungen, %i Runden\n",
                            b.platz, b.Summe(), b.kunden, b.vorgaenge, b.zahlungen, b.buchungen,
                            b.fehler, b.meldungen, b.runden);
        summe.kunden += b.kunden;
        summe.vorgaenge += b.vorgaenge;
        summe.zahlungen += b.zahlungen;
        summe.buchungen += b.buchungen;
        EXPECT_EQ(b.fehler, 0) << "Arbeitsplatz " << b.platz;
        EXPECT_EQ(b.meldungen, 0) << "Arbeitsplatz " << b.platz;
        langsamster = std::min(langsamster, b.Summe());
        schnellster = std::max(schnellster, b.Summe());
    }
    const auto doppelte = [](const char *tabelle, const char *spalte, const char *wo) {
        return zahl(Format("SELECT count(*) FROM (SELECT %s FROM %s WHERE %s GROUP BY %s HAVING count(*)>1);", spalte,
                           tabelle, wo, spalte));
    };
    const int doppelteKunden = doppelte("tblKunde", "Nummer", "1");
    const int doppelteRechnungen = doppelte("tblRechnung", "Nummer", "1");
    const int doppelteBelege = doppelte("tblKassenbuch", "Belegnummer", "Buchungsart=='Einnahme'");
    const std::string pruefung = wert("PRAGMA integrity_check;");
    std::cout << Format("%i s, %i Sperren: langsamster %i, schnellster %i Speicherungen; doppelte Nummern: %i "
                        "Adressen, %i Rechnungen, %i Belege; abgelehnte Starts %i; integrity_check %s\n",
                        sekunden, sperren, langsamster, schnellster, doppelteKunden, doppelteRechnungen,
                        doppelteBelege, abgelehnt, pruefung.c_str());

    EXPECT_EQ(abgelehnt, 0);
    EXPECT_EQ(pruefung, "ok");
    EXPECT_EQ(doppelteKunden, 0);
    EXPECT_EQ(doppelteRechnungen, 0);
    EXPECT_EQ(doppelteBelege, 0);
    // Nothing saved went missing.
    EXPECT_EQ(zahl("SELECT count(*) FROM tblKunde;"), 1 + summe.kunden);
    EXPECT_EQ(zahl("SELECT count(*) FROM tblRechnung;"), summe.vorgaenge);
    EXPECT_EQ(zahl("SELECT count(*) FROM tblRechnung WHERE LENGTH(TRIM(Bez_Datum))>0;"), summe.zahlungen);
    EXPECT_EQ(zahl("SELECT count(*) FROM tblKassenbuch WHERE Buchungsart=='Einnahme';"), summe.buchungen);
    // Fair waiting: no workstation starves.
    EXPECT_GT(langsamster, 0);
    EXPECT_LE(schnellster, 3 * langsamster);
}

} // namespace
