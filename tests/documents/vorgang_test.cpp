// Sales documents: numbering, the whole-document save with its stock, turnover and cash-book
// effects, cancellation, deletion and their guard.
#include "documents/vorgang.h"
#include "documents/vorgangsarten.h"
#include "cashbook/kassenbuch.h"
#include "data/datenbank.h"
#include "data/sqlfunktionen.h"
#include "settings/einstellungen.h"
#include "settings/nummernkreise.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"


#include <array>
#include <map>
#include <set>

using namespace lumora;

namespace {

// The exact text expected when a number has nothing before its dash;
// NummerOhnePraefixWirdAbgelehnt compares against it.
constexpr const char* OHNE_PRAEFIX = "Bitte geben Sie eine Vorgangsnummer mit einem Präfix vor dem \"-\" ein (z. B. "
                                     "RE-0001).\nOhne Präfix kann die Nummer nicht vergeben werden.";

std::string vorlageAusEinstellungen(const std::string& kurz) {
    // SetUp installs this as the template source, so numbers at save take the template set on each
    // range there. Kinds without a range get an empty template.
    const auto kreis = VorgangsKreis(kurz);
    return kreis ? *NummernkreisVon(*kreis).vorlage : std::string();
}

class Vorgaenge : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        // All six ranges get the template '0000', so every number in these tests has four digits,
        // as in RE-0001. The observer is registered before the database opens, and the cash book
        // is reset after it opens and again in TearDown.
        for (Kreis k : {Kreis::Rechnung, Kreis::Angebot, Kreis::Auftragsbestaetigung, Kreis::Gutschrift,
                        Kreis::Lieferschein, Kreis::Bestellung})
            *NummernkreisVon(k).vorlage = "0000";
        NummernkreiseSetzen(vorlageAusEinstellungen);
        VorgangBeobachterAnmelden();
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        // Customer 1 pays VAT and customer 2 does not. Articles 1 and 3 are stock items with 10
        // and 5 in stock; article 2 is labour and not stocked.
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede,Strasse,PLZ,Ort,Land,MwSt) VALUES "
                        "(1,'Kunde','10001','Schönfeld','Jürgen','Herr','Lindenstraße 4','80331','München','','Volle'),"
                        "(2,'Kunde','10002','Beauté Genève','SA','Firma','Rue du Rhône 12','1204','Genève','CH','Keine');"
                        "INSERT INTO tblArtikel (ID_A,Nummer,Art,Bezeichnung,Lagerartikel,Bestand,Verkauft) VALUES "
                        "(1,'PF-100','Material','Gesichtscreme Rosé','1','10','0'),"
                        "(2,'BH-200','Lohn','Gesichtsbehandlung Süßholz','0','0','0'),"
                        "(3,'SE-300','Material','Serum Hyaluron','1','5','0');");
        // Messages from the setup are dropped, so each test sees only its own.
        meldungen.clear();
    }
    void TearDown() override {
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }

    Vorgang beleg(const std::string& art, const std::string& datum = "05.03.2015", int id_k = 1) {
        // Builds an unsaved document of the given kind and date with the number suggested by
        // SetVorgangsnummer, no payment and status 'nicht begonnen'. AuftragsNr carries the date.
        Vorgang v;
        v.ID_K = id_k;
        v.Art = art;
        v.Datum = datum;
        v.Nummer = SetVorgangsnummer(art, datum);
        v.Zahlungsweise = "Rechnung";
        v.Status = "nicht begonnen";
        v.Zahlung = "0,00";
        v.Mitarbeiter = "Anna Weiß";
        v.AuftragsNr = datum;
        v.Fusstext = "Vielen Dank für Ihren Besuch!";
        return v;
    }
    // A position taken through the input form.
    static Position pos(int id_a, const std::string& menge, const std::string& preis = "10,00",
                        const std::string& satz = "19,00") {
        // Id 0 is a free 'Sonstiges' line with no article id, and at() throws for any other
        // unknown id. The stock flag comes from the first character of the fourth entry.
        // PositionBerechnen runs with 'Volle', so each line carries VAT at its rate.
        static const std::map<int, std::array<const char*, 4>> artikel = {
            {1, {"Material", "PF-100", "Gesichtscreme Rosé", "1"}},
            {2, {"Lohn", "BH-200", "Gesichtsbehandlung Süßholz", "0"}},
            {3, {"Material", "SE-300", "Serum Hyaluron", "1"}},
            {0, {"Sonstiges", "", "Anfahrt", "0"}}};
        const auto& a = artikel.at(id_a);
        PositionsEingabe e;
        e.artikel.ID_A = id_a ? std::to_string(id_a) : "";
        e.artikel.Art = a[0];
        e.artikel.ArtikelNr = a[1];
        e.artikel.Bezeichnung = a[2];
        e.artikel.Lagerartikel = a[3][0] == '1';
        e.artikel.Menge = menge;
        e.artikel.Einheit = "St";
        e.artikel.Preis = preis;
        e.artikel.Rabatt = "0";
        e.artikel.MwSt = satz;
        e.artikel.EK = "4,50";
        return PositionBerechnen(e, "Volle");
    }
    static Position textzeile(const std::string& text) {
        Position p;
        p.Art = "Text";
        p.Bezeichnung = text;
        return p;
    }
    // Saves a new document and returns its stored number.
    std::string neu(const std::string& art, const std::string& datum = "05.03.2015", const std::string& nummer = "") {
        // The stored number can differ from the field: the save rewrites v.Nummer, and the
        // rewritten value is returned. The single free line of 5,00 moves no stock.
        Vorgang v = beleg(art, datum);
        if (!nummer.empty())
            v.Nummer = nummer;
        v.positionen = {pos(0, "1", "5,00")};
        EXPECT_GT(VorgangSpeichern(v, VORGANG_NEU), 0) << art << " " << datum;
        return v.Nummer;
    }
    std::string wert(const std::string& sql) {
        // The status of the query is not checked; an empty result reads '<keine>'.
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    std::vector<std::string> spalte(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        std::vector<std::string> w;
        for (int r = 1; r <= e.nrow; ++r)
            w.push_back(e.Feld(r, 0));
        return w;
    }
    // "Bestand|Verkauft" of an article.
    std::string lager(int id_a) {
        // The doubled percent signs leave '%.2f' for SQLite's printf after Format.
        return wert(Format("SELECT printf('%%.2f|%%.2f',Bestand,Verkauft) FROM tblArtikel WHERE ID_A==%i;", id_a));
    }
    int anzahl(const std::string& tabelle, const std::string& bedingung = "1") {
        // The default condition '1' counts every row.
        return AtoI(wert("SELECT count(*) FROM " + tabelle + " WHERE " + bedingung + ";"));
    }
    std::string letzteMeldung() const { return meldungen.empty() ? "<keine>" : meldungen.back().text; }
};

// ---- Numbering ------------------------------------------------------------------------------

TEST_F(Vorgaenge, JedesJahrBeginntBeiEins) {
    // RE_Aktuell holds the last count issued, as text.
    EXPECT_EQ(neu("Rechnung", "15.12.2014"), "RE-0001");
    EXPECT_EQ(neu("Rechnung", "30.12.2014"), "RE-0002");
    EXPECT_EQ(Einstellungen.RE_Aktuell, "2");

    // The first invoice of the new year starts at 1, also when the number field still shows
    // last year's count (a workstation's stale suggestion).
    Vorgang v = beleg("Rechnung", "05.01.2015");
    // The suggestion for a January date already restarts at 1. The overtyped RE-0003 is replaced
    // by the range's next number in the document's year, and RE_Aktuell falls back to 1.
    EXPECT_EQ(v.Nummer, "RE-0001");
    v.Nummer = "RE-0003";
    v.positionen = {pos(0, "1")};
    ASSERT_GT(VorgangSpeichern(v, VORGANG_NEU), 0);
    EXPECT_EQ(v.Nummer, "RE-0001");
    EXPECT_EQ(Einstellungen.RE_Aktuell, "1");

    // A document dated back counts in its own year, and the new year goes on where it was.
    EXPECT_EQ(neu("Rechnung", "31.12.2014", "RE-0002"), "RE-0003");
    EXPECT_EQ(SetVorgangsnummer("Rechnung", "06.01.2015"), "RE-0002");
    EXPECT_EQ(neu("Rechnung", "06.01.2015"), "RE-0002");
    EXPECT_EQ(spalte("SELECT Nummer||'|'||NurNr||'|'||Datum FROM tblRechnung ORDER BY ID_R;"),
              (std::vector<std::string>{"RE-0001|1|15.12.2014", "RE-0002|2|30.12.2014", "RE-0001|1|05.01.2015",
                                        "RE-0003|3|31.12.2014", "RE-0002|2|06.01.2015"}));
}

TEST_F(Vorgaenge, ArtenEinesKreisesZaehlenGemeinsam) {
    // Kostenvoranschlag draws from the same AN range as Angebot, so the eleventh document of
    // either kind is AN-0011. Auftragsbestätigung counts in AB from 1.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(neu("Kostenvoranschlag"), Format("AN-%.4i", i));
    EXPECT_EQ(SetVorgangsnummer("Angebot", "05.03.2015"), "AN-0011");
    EXPECT_EQ(neu("Angebot"), "AN-0011");
    EXPECT_EQ(neu("Auftragsbestätigung"), "AB-0001");

    // Kinds that are recognised but never offered number in the range of their kind, and
    // their neighbours never receive a number the range already issued.
    const struct {
        const char* art;
        const char* nummer;
    } folge[] = {{"Lieferschein", "LI-0001"},     {"Rücklieferschein", "LI-0002"}, {"Preisanfrage", "LI-0003"},
                 {"Lieferschein", "LI-0004"},     {"Bestellung", "BE-0001"},       {"Warenzugang", "BE-0002"},
                 {"Bestellung", "BE-0003"},       {"Interne-Rechnung", "RE-0001"}, {"Garantie-Rechnung", "RE-0002"},
                 {"Rechnung", "RE-0003"},         {"Gutschrift", "GU-0001"}};
    for (const auto& f : folge)
        EXPECT_EQ(neu(f.art, "05.03.2015", "X-1"), std::string(f.nummer).replace(0, 2, "X")) << f.art;
    // No stored document is left without its number part.
    EXPECT_EQ(anzahl("tblRechnung", "NurNr==''"), 0);
    EXPECT_TRUE(meldungen.empty()) << letzteMeldung();
}

TEST_F(Vorgaenge, StornoBehaeltSeinenPlatzUndRechnungsnummernWerdenNieFrei) {
    neu("Rechnung");
    neu("Rechnung");
    neu("Rechnung");
    // GetPositionenbeiStorno turns document 3 into STORNO-RE in place, keeping its number and
    // closing it. The next invoice is still RE-0004.
    ASSERT_EQ(GetPositionenbeiStorno(3), 1);
    EXPECT_EQ(wert("SELECT Art||'|'||Nummer||'|'||Status FROM tblRechnung WHERE ID_R==3;"),
              "STORNO-RE|RE-0003|abgeschlossen");
    EXPECT_EQ(neu("Rechnung"), "RE-0004");

    // Even when the newest invoice disappears (an address deleted with it), its number is not
    // issued again: it may already be on record with the tax office.
    ASSERT_EQ(DeleteRechnungRecord(4), 0);
    EXPECT_EQ(SetVorgangsnummer("Rechnung", "05.03.2015"), "RE-0005");
    EXPECT_EQ(neu("Rechnung"), "RE-0005");

    EXPECT_EQ(neu("Gutschrift"), "GU-0001");
    // A credit note is cancelled the same way into STORNO-GU, and its range also moves on.
    const int gutschrift = AtoI(wert("SELECT ID_R FROM tblRechnung WHERE Nummer=='GU-0001';"));
    ASSERT_EQ(GetPositionenbeiStorno(gutschrift), 1);
    EXPECT_EQ(wert(Format("SELECT Art FROM tblRechnung WHERE ID_R==%i;", gutschrift)), "STORNO-GU");
    EXPECT_EQ(neu("Gutschrift"), "GU-0002");

    // A cancellation stays: it cannot be deleted.
    meldungen.clear();
    EXPECT_EQ(VorgangLoeschen(3), 0);
    EXPECT_EQ(letzteMeldung(), "Ein Stornobeleg (STORNO-RE) bleibt im System und darf nicht gelöscht werden!");
    EXPECT_EQ(anzahl("tblRechnung", "ID_R==3"), 1);

    // The newest quote may free its number, as a quote never leaves the studio.
    EXPECT_EQ(neu("Angebot"), "AN-0001");
    EXPECT_EQ(neu("Angebot"), "AN-0002");
    const int angebot = AtoI(wert("SELECT ID_R FROM tblRechnung WHERE Nummer=='AN-0002';"));
    Antworten({IDJA});
    // With the queued yes the newest quote is deleted (return 1), and its number AN-0002 is issued
    // again.
    EXPECT_EQ(VorgangLoeschen(angebot), 1);
    EXPECT_EQ(neu("Angebot"), "AN-0002");
}

TEST_F(Vorgaenge, VorschlagJePraefixformUndVorlagenbreite) {
    struct Fall {
        const char* praefix;
        const char* vorlage;
        const char* aktuell;
        const char* datum;
        const char* vorschlag;
    } faelle[] = {
        {"RE", "0000", "41", "06.12.2015", "RE-0042"},
        {"Jahr(4)", "0000", "41", "06.12.2015", "2015-0042"},
        {"Jahr(2)", "0000", "41", "06.12.2015", "15-0042"},
        {"Jahr(2)", "000", "5", "06.12.1999", "99-006"},
        {"JahrMo", "0000", "41", "06.03.2015", "1503-0042"},
        // No prefix: the kind's short code, never a bare number.
        {"", "0000", "41", "06.12.2015", "RE-0042"},
        {"", "", "", "06.12.2015", "RE-1"},
        // An empty template pads to one digit; the widest template has ten.
        {"RE", "", "41", "06.12.2015", "RE-42"},
        {"RE", "0000000000", "41", "06.12.2015", "RE-0000000042"},
        {"RE", "00000000000", "41", "06.12.2015", ""},
        {"RE", "00", "123", "06.12.2015", "RE-124"},
        {"RE-2026", "0000", "41", "06.12.2015", "RE-2026-0042"},
        {"Studio Süd", "0000", "0", "06.12.2015", "Studio Süd-0001"},
    };
    // In the prefix forms, 'Jahr(4)' is the four-digit year and 'Jahr(2)' the two-digit year.
    // 'JahrMo' is year and month ('1503' for 06.03.2015). Any other text is used as written,
    // dashes and spaces included. The count is RE_Aktuell + 1 padded to the template's length, so
    // 41 gives 0042. An empty count gives 1. A template over ten digits yields no suggestion, and
    // a wider count is not cut: 123 + 1 with '00' gives RE-124.
    for (const Fall& f : faelle) {
        Einstellungen.RE_Prefix = f.praefix;
        Einstellungen.RE_Nummernkreis = f.vorlage;
        Einstellungen.RE_Aktuell = f.aktuell;
        EXPECT_EQ(SetVorgangsnummer("Rechnung", f.datum), f.vorschlag) << f.praefix << " / " << f.vorlage;
    }
    // A cancellation kind has no range and gets an empty suggestion. Kostenvoranschlag uses the AN
    // range.
    EXPECT_EQ(SetVorgangsnummer("STORNO-RE", "06.12.2015"), "");
    EXPECT_EQ(SetVorgangsnummer("Kostenvoranschlag", "06.12.2015"), "AN-0001");
}

TEST_F(Vorgaenge, GespeicherteNummerAusPraefixUndBereich) {
    struct Fall {
        const char* vorlage;
        const char* feld;
        const char* gespeichert;
    } faelle[] = {
        {"0000", "RE-0042", "RE-0001"},
        // An overtyped prefix is kept, the number comes from the range.
        {"0000", "XY-7", "XY-0002"},
        {"", "RE-3", "RE-3"},
        // A prefix with dashes of its own is kept whole and the running number found after it.
        {"0000", "RE-2026-0001", "RE-2026-0004"},
        {"0000", "2015-0042", "2015-0005"},
        {"0000", "Studio Süd", "Studio Süd-0006"},
        {"0000", "RE-2026-0001", "RE-2026-0007"},
    };
    for (const Fall& f : faelle) {
        // Everything before the field's last dash is kept as the prefix, and the count always
        // comes from the range: 'RE-0042' is stored as 'RE-0001', 'XY-7' as 'XY-0002'. An empty
        // template leaves the count unpadded, as in 'RE-3'. A field without a dash becomes the
        // whole prefix, as in 'Studio Süd-0006'. One counter serves every prefix, so NurNr runs 1
        // to 7.
        Einstellungen.RE_Nummernkreis = f.vorlage;
        EXPECT_EQ(neu("Rechnung", "05.03.2015", f.feld), f.gespeichert) << f.feld;
    }
    EXPECT_EQ(spalte("SELECT NurNr FROM tblRechnung ORDER BY ID_R;"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Einstellungen.RE_Aktuell, "7");

    // A number part wider than the template is written in full.
    Einstellungen.RE_Nummernkreis = "00";
    // tblVorgangsMaxNr holds the last count per kind. Set to 99, the next save gets 100, written
    // whole despite the two-digit template.
    test::Sql("UPDATE tblVorgangsMaxNr SET Nr='99' WHERE VorgangsArt=='Rechnung';");
    EXPECT_EQ(neu("Rechnung", "05.03.2015", "RE-08"), "RE-100");
    EXPECT_TRUE(meldungen.empty()) << letzteMeldung();
}

TEST_F(Vorgaenge, NummerOhnePraefixWirdAbgelehnt) {
    // None of these has text before a dash, and leading spaces do not count as a prefix. Each save
    // returns 0 with OHNE_PRAEFIX.
    for (const char* feld : {"", "-", "-0042", "  -7", " "}) {
        meldungen.clear();
        Vorgang v = beleg("Rechnung");
        v.Nummer = feld;
        v.positionen = {pos(1, "1")};
        EXPECT_EQ(VorgangSpeichern(v, VORGANG_NEU), 0) << "'" << feld << "'";
        EXPECT_EQ(letzteMeldung(), OHNE_PRAEFIX) << "'" << feld << "'";
    }
    meldungen.clear();
    Vorgang v = beleg("STORNO-RE");
    v.Nummer = "RE-1";
    // A STORNO kind cannot be saved as new, since it has no range.
    EXPECT_EQ(VorgangSpeichern(v, VORGANG_NEU), 0);
    EXPECT_EQ(letzteMeldung(), "Für die Vorgangsart \"STORNO-RE\" gibt es keinen Nummernkreis.");
    // None of the refused saves stored a row, moved stock or advanced the counter, which still
    // holds a single blank.
    EXPECT_EQ(anzahl("tblRechnung"), 0);
    EXPECT_EQ(lager(1), "10.00|0.00");
    EXPECT_EQ(wert("SELECT Nr FROM tblVorgangsMaxNr WHERE VorgangsArt=='Rechnung';"), " ");
}

// ---- Saving ---------------------------------------------------------------------------------

TEST_F(Vorgaenge, RechnungBuchtLagerUndBearbeitenLaesstEsStehen) {
    Vorgang v = beleg("Rechnung");
    // The apostrophe in the description is stored as a backquote.
    v.Bezeichnung = "Kundin's Wunsch";
    v.positionen = {pos(1, "2"), textzeile("Pflege für zu Hause"), pos(2, "1", "45,00")};
    const int id = VorgangSpeichern(v, VORGANG_NEU);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(meldungen.empty()) << letzteMeldung();
    EXPECT_EQ(v.ID_R, id);
    EXPECT_EQ(MyProg.Rechnungsnr, std::to_string(id));
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblRechnung WHERE ID_R==%i;", id)), v.Nummer);
    // Totals: 2 x 10,00 material + 45,00 labour = 65,00 net, 19 % VAT is 12,35, and the gross is
    // 77,35. With no payment, Rest is the full gross. Sort_Datum is the date as yyyymmdd, and
    // Erstelltvom is the logged-in user's name.
    EXPECT_EQ(wert(Format("SELECT Netto||'|'||MwSt1||'|'||MwSt2||'|'||Brutto||'|'||Material||'|'||Lohnkosten||'|'||"
                          "Rest||'|'||Zahlung||'|'||Bezeichnung||'|'||KundenNr||'|'||Kunde||'|'||Sort_Datum||'|'||"
                          "Erstelltvom FROM tblRechnung WHERE ID_R==%i;",
                          id)),
              "65.00|12.35|0.00|77.35|20.00|45.00|77.35|0.00|Kundin`s Wunsch|10001|Schönfeld|20150305|" +
                  Benutzer.Name);
    // Feld2 is the address block: salutation, then FirmaZusatz and Firma joined by a space, then
    // street, then postcode and town.
    EXPECT_EQ(wert(Format("SELECT Feld2 FROM tblRechnung WHERE ID_R==%i;", id)),
              "Herr\nJürgen Schönfeld\nLindenstraße 4\n80331 München");
    // Positions are stored with decimal points; the text line keeps only its kind and the document
    // kind.
    EXPECT_EQ(spalte(Format("SELECT Art||'|'||ID_A||'|'||Abb_Einheit||'|'||VK1||'|'||GesamtNetto||'|'||MwSt||'|'||"
                            "MwStpro||'|'||Lagerartikel||'|'||Vorgangsart FROM tblPosition WHERE ID_R==%i ORDER BY ID_P;",
                            id)),
              (std::vector<std::string>{"Material|1|2.00|10.00|20.00|3.80|19.00|1|Rechnung",
                                        "Text||||||||Rechnung",
                                        "Lohn|2|1.00|45.00|45.00|8.55|19.00|0|Rechnung"}));
    // The stock article goes from 10 to 8 with 2 sold. The labour article is not stocked, so only
    // its sold count rises.
    EXPECT_EQ(lager(1), "8.00|2.00");
    EXPECT_EQ(lager(2), "0.00|1.00");
    // A movement for the stock article only.
    EXPECT_EQ(spalte("SELECT ID_R||'|'||ID_A||'|'||Menge||'|'||Vorgangsart||'|'||Sort_Datum||'|'||Feld1||'|'||Feld2 "
                     "FROM tblLager;"),
              std::vector<std::string>{Format("%i|1|2.00|Rechnung|20150305|RE-0001|Schönfeld", id)});
    // The customer's turnover is this invoice's gross.
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==1;"), "77.35");

    // Edited and saved unchanged: the same quantities reversed and booked again.
    auto geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->positionen, v.positionen);
    // Saving the loaded document unchanged returns the same id and replaces its positions rather
    // than adding to them. It keeps the number and ends with the same stock and one movement.
    ASSERT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), id);
    EXPECT_EQ(lager(1), "8.00|2.00");
    EXPECT_EQ(lager(2), "0.00|1.00");
    EXPECT_EQ(anzahl("tblLager"), 1);
    EXPECT_EQ(anzahl("tblPosition", Format("ID_R==%i", id)), 3);
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblRechnung WHERE ID_R==%i;", id)), "RE-0001");

    // A changed quantity books the difference.
    geladen->positionen[0] = pos(1, "3");
    // Quantity 3 leaves 7 in stock and 3 sold, with one movement of 3. Turnover becomes (30 + 45)
    // x 1,19 = 89,25.
    ASSERT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), id);
    EXPECT_EQ(lager(1), "7.00|3.00");
    EXPECT_EQ(wert("SELECT Menge FROM tblLager;"), "3.00");
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==1;"), "89.25");

    // The year of a saved document stays.
    geladen->Datum = "05.03.2016";
    // Moving the date into another year is refused with 0; the stored date and stock stay as they
    // were.
    EXPECT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), 0);
    EXPECT_EQ(letzteMeldung(), "Das Buchungsjahr eines Vorganges dürfen Sie nicht nicht ändern.");
    EXPECT_EQ(wert(Format("SELECT Datum FROM tblRechnung WHERE ID_R==%i;", id)), "05.03.2015");
    EXPECT_EQ(lager(1), "7.00|3.00");
}

TEST_F(Vorgaenge, LagerwirkungJeArt) {
    const struct {
        const char* art;
        const char* bestandVerkauft;
        int bewegungen;
    } faelle[] = {
        {"Lieferschein", "10.00|0.00", 0}, {"Angebot", "10.00|0.00", 0}, {"Bestellung", "10.00|0.00", 0},
        {"Gutschrift", "12.00|-2.00", 1},  {"Warenzugang", "12.00|0.00", 0}, {"Interne-Rechnung", "8.00|2.00", 1},
    };
    // Stock is reset before each case. Delivery note, quote and order move nothing. A credit note
    // adds 2 to stock and takes 2 from sold, with one movement. Warenzugang adds stock only,
    // without a movement. Interne-Rechnung books like an invoice.
    for (const auto& f : faelle) {
        test::Sql("UPDATE tblArtikel SET Bestand='10', Verkauft='0' WHERE ID_A==1; DELETE FROM tblLager;");
        Vorgang v = beleg(f.art);
        v.Nummer = "X-1";
        v.positionen = {pos(1, "2")};
        ASSERT_GT(VorgangSpeichern(v, VORGANG_NEU), 0) << f.art;
        EXPECT_EQ(lager(1), f.bestandVerkauft) << f.art;
        EXPECT_EQ(anzahl("tblLager"), f.bewegungen) << f.art;
        // Saving it again changes nothing.
        ASSERT_GT(VorgangSpeichern(v, VORGANG_BEARBEITEN), 0) << f.art;
        EXPECT_EQ(lager(1), f.bestandVerkauft) << f.art;
        EXPECT_EQ(anzahl("tblLager"), f.bewegungen) << f.art;
    }
}

TEST_F(Vorgaenge, FehlerHinterlaesstKeinenHalbenVorgang) {
    // The trigger aborts any movement for SE-300, so a document with that article fails at its
    // second movement, after the first was written.
    test::Sql("CREATE TRIGGER lager_gesperrt BEFORE INSERT ON tblLager WHEN NEW.ArtikelNr=='SE-300' "
                           "BEGIN SELECT RAISE(ABORT,'Lager gesperrt'); END;");
    EXPECT_EQ(neu("Rechnung"), "RE-0001");
    const std::string vorher = lager(1);

    // A new document whose second stock movement fails: nothing of it stays.
    Vorgang v = beleg("Rechnung");
    v.positionen = {pos(1, "2"), pos(3, "1", "29,90")};
    meldungen.clear();
    // The failed save returns 0 with a message and resets v.ID_R. Only the earlier RE-0001 and its
    // line remain, and article 1 is back where it was. The counter and RE_Aktuell stay at 1, so
    // the next save gets RE-0002.
    EXPECT_EQ(VorgangSpeichern(v, VORGANG_NEU), 0);
    EXPECT_FALSE(meldungen.empty());
    EXPECT_EQ(v.ID_R, 0);
    EXPECT_EQ(anzahl("tblRechnung"), 1);
    EXPECT_EQ(anzahl("tblPosition"), 1);
    EXPECT_EQ(anzahl("tblLager"), 0);
    EXPECT_EQ(lager(1), vorher);
    EXPECT_EQ(lager(3), "5.00|0.00");
    EXPECT_EQ(wert("SELECT Nr FROM tblVorgangsMaxNr WHERE VorgangsArt=='Rechnung';"), "1");
    EXPECT_EQ(Einstellungen.RE_Aktuell, "1");
    EXPECT_EQ(neu("Rechnung"), "RE-0002");

    // An edited document that fails keeps its stored positions and stock.
    v = beleg("Rechnung");
    v.positionen = {pos(1, "2")};
    const int id = VorgangSpeichern(v, VORGANG_NEU);
    ASSERT_GT(id, 0);
    EXPECT_EQ(lager(1), "8.00|2.00");
    auto geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    geladen->positionen = {pos(1, "5"), pos(3, "1", "29,90")};
    geladen->Bezeichnung = "geändert";
    meldungen.clear();
    // The edit that adds SE-300 fails as a whole. The stored line of 2, its stock, its movement
    // and the empty description all stay.
    EXPECT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), 0);
    EXPECT_FALSE(meldungen.empty());
    EXPECT_EQ(lager(1), "8.00|2.00");
    EXPECT_EQ(lager(3), "5.00|0.00");
    EXPECT_EQ(spalte(Format("SELECT Abb_Einheit FROM tblPosition WHERE ID_R==%i;", id)),
              std::vector<std::string>{"2.00"});
    EXPECT_EQ(anzahl("tblLager", Format("ID_R==%i", id)), 1);
    EXPECT_EQ(wert(Format("SELECT Bezeichnung FROM tblRechnung WHERE ID_R==%i;", id)), "");
}

TEST_F(Vorgaenge, UmsatzNurAusRechnungenInCent) {
    // Three invoices at 0 % VAT: 0,10 + 0,20 + 0,30 is expected as exactly 0.60, and the quote's
    // 100,00 does not count.
    for (const char* preis : {"0,10", "0,20", "0,30"}) {
        Vorgang v = beleg("Rechnung");
        v.positionen = {pos(0, "1", preis, "0,00")};
        ASSERT_GT(VorgangSpeichern(v, VORGANG_NEU), 0);
    }
    Vorgang angebot = beleg("Angebot");
    angebot.positionen = {pos(0, "1", "100,00")};
    ASSERT_GT(VorgangSpeichern(angebot, VORGANG_NEU), 0);
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==1;"), "0.60");

    // Cancelled invoices leave the turnover; without any invoice it is empty.
    for (int id : {1, 2}) {
        // Each cancellation needs its own queued yes. Cancelling two invoices leaves 0.30, and
        // cancelling the last leaves an empty turnover, not 0.00.
        Antworten({IDJA});
        EXPECT_EQ(VorgangStornieren(id), 1);
    }
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==1;"), "0.30");
    Antworten({IDJA});
    EXPECT_EQ(VorgangStornieren(3), 1);
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==1;"), "");

    // A customer without VAT: totals without it.
    Vorgang v = beleg("Rechnung", "05.03.2015", 2);
    // For customer 2 the totals carry no VAT although the positions were computed with it, and
    // afterwards v holds the totals with decimal points.
    v.positionen = {pos(1, "1", "10,00")};
    ASSERT_GT(VorgangSpeichern(v, VORGANG_NEU), 0);
    EXPECT_EQ(v.Netto + "|" + v.MwSt1 + "|" + v.Brutto, "10.00|0.00|10.00");
    EXPECT_EQ(wert("SELECT Umsatz FROM tblKunde WHERE ID_K==2;"), "10.00");
}

// ---- Guard, cancellation, deletion ----------------------------------------------------------

TEST_F(Vorgaenge, WaechterJeArtStatusUndVerb) {
    // The table's rules: an invoice in progress and even an unstarted Interne-Rechnung cannot be
    // deleted. A closed invoice or credit note cannot be edited, changed or cancelled, though a
    // closed invoice still takes a payment. Quotes and delivery notes may be deleted, and a closed
    // quote may be edited. A cancellation is never deleted, edited or paid.
    struct Fall {
        const char* art;
        const char* status;
        const char* verb;
        const char* meldung; // nullptr: allowed
    } faelle[] = {
        {"Rechnung", "nicht begonnen", "bearbeiten", nullptr},
        {"Rechnung", "nicht begonnen", "stornieren", nullptr},
        {"Rechnung", "in Bearbeitung", "löschen",
         "Eine erstellte Rechnung dürfen Sie nicht mehr löschen!\n\nDurch Stornierung können Sie von der Rechnung "
         "einen Stornobeleg erstellen."},
        {"Rechnung", "abgeschlossen", "bearbeiten", "Eine abgeschlosse Rechnung dürfen Sie nicht mehr bearbeiten!"},
        {"Rechnung", "abgeschlossen", "ändern", "Eine abgeschlosse Rechnung dürfen Sie nicht mehr ändern!"},
        {"Rechnung", "abgeschlossen", "stornieren", "Eine abgeschlosse Rechnung dürfen Sie nicht mehr stornieren!"},
        {"Rechnung", "abgeschlossen", "Zahlung", nullptr},
        {"Gutschrift", "abgeschlossen", "bearbeiten", "Eine abgeschlosse Rechnung dürfen Sie nicht mehr bearbeiten!"},
        {"Interne-Rechnung", "nicht begonnen", "löschen",
         "Eine erstellte Interne-Rechnung dürfen Sie nicht mehr löschen!\n\nDurch Stornierung können Sie von der "
         "Interne-Rechnung einen Stornobeleg erstellen."},
        {"Angebot", "abgeschlossen", "löschen", nullptr},
        {"Angebot", "abgeschlossen", "bearbeiten", nullptr},
        {"Lieferschein", "nicht begonnen", "löschen", nullptr},
        {"STORNO-RE", "abgeschlossen", "löschen",
         "Ein Stornobeleg (STORNO-RE) bleibt im System und darf nicht gelöscht werden!"},
        {"STORNO-GU", "abgeschlossen", "löschen",
         "Ein Stornobeleg (STORNO-GU) bleibt im System und darf nicht gelöscht werden!"},
        // A cancellation keeps the cancelled amounts: no edit, no payment.
        {"STORNO-RE", "abgeschlossen", "bearbeiten", "Einen Stornobeleg (STORNO-RE) dürfen Sie nicht mehr bearbeiten!"},
        {"STORNO-GU", "abgeschlossen", "Zahlung", "Einen Stornobeleg (STORNO-GU) dürfen Sie nicht mehr bezahlen!"},
    };
    int id = 0;
    for (const Fall& f : faelle) {
        ++id;
        // Rows are inserted straight into tblRechnung with ids 1 upward, one per case.
        // GetRechnunggedruckt returns 1 with exactly one error message when refused and 0 with no
        // message when allowed.
        test::Sql(Format("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Status) VALUES (%i,'1','%s','X-%i','%s');",
                                      id, f.art, id, f.status));
        meldungen.clear();
        const std::string fall = std::string(f.art) + " " + f.status + " " + f.verb;
        EXPECT_EQ(GetRechnunggedruckt(id, f.verb), f.meldung ? 1 : 0) << fall;
        if (f.meldung) {
            ASSERT_EQ(meldungen.size(), 1u) << fall;
            EXPECT_EQ(meldungen[0].text, f.meldung) << fall;
            EXPECT_EQ(meldungen[0].art, MB_FEHLER) << fall;
        } else {
            EXPECT_TRUE(meldungen.empty()) << fall << ": " << letzteMeldung();
        }
    }
}

TEST_F(Vorgaenge, StornierenNimmtLagerZurueckUndNurEinmal) {
    Vorgang v = beleg("Rechnung");
    v.positionen = {pos(1, "2"), pos(2, "1", "45,00")};
    const int rechnung = VorgangSpeichern(v, VORGANG_NEU);
    Vorgang g = beleg("Gutschrift");
    g.positionen = {pos(1, "1")};
    const int gutschrift = VorgangSpeichern(g, VORGANG_NEU);
    ASSERT_GT(rechnung, 0);
    ASSERT_GT(gutschrift, 0);
    // An invoice of 2 and a credit note of 1 of article 1: 10 - 2 + 1 = 9 in stock, 2 - 1 = 1
    // sold, one movement each.
    EXPECT_EQ(lager(1), "9.00|1.00");
    EXPECT_EQ(lager(2), "0.00|1.00");
    EXPECT_EQ(anzahl("tblLager"), 2);

    // Answered "Nein": nothing happens.
    meldungen.clear();
    // With no answer queued the question counts as no: 0 is returned and stock is unchanged.
    EXPECT_EQ(VorgangStornieren(rechnung), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "!!!BITTE BEACHTEN!!!\nDurch die Stornierung werden alle Lagerbewegungen rückgängig "
                                 "gemacht.\nDer Beleg bleibt als STORNO im System.\n\nWollen Sie trotzdem WEITERMACHEN?");
    EXPECT_EQ(lager(1), "9.00|1.00");

    Antworten({IDJA});
    // Cancelling keeps the row with its number, gross and positions but takes its movements back.
    // Article 1 gets 2 back, giving 11 in stock and -1 sold, and the labour article returns to 0
    // sold.
    EXPECT_EQ(VorgangStornieren(rechnung), 1);
    EXPECT_EQ(wert(Format("SELECT Art||'|'||Status||'|'||Nummer||'|'||Brutto FROM tblRechnung WHERE ID_R==%i;", rechnung)),
              "STORNO-RE|abgeschlossen|RE-0001|77.35");
    EXPECT_EQ(anzahl("tblPosition", Format("ID_R==%i", rechnung)), 2);
    EXPECT_EQ(lager(1), "11.00|-1.00");
    EXPECT_EQ(lager(2), "0.00|0.00");
    EXPECT_EQ(anzahl("tblLager", Format("ID_R==%i", rechnung)), 0);

    Antworten({IDJA});
    // Cancelling the credit note reverses its +1: 10 in stock, 0 sold, and no movement remains.
    EXPECT_EQ(VorgangStornieren(gutschrift), 1);
    EXPECT_EQ(wert(Format("SELECT Art FROM tblRechnung WHERE ID_R==%i;", gutschrift)), "STORNO-GU");
    EXPECT_EQ(lager(1), "10.00|0.00");
    EXPECT_EQ(anzahl("tblLager"), 0);

    // A second cancellation is refused and books nothing.
    meldungen.clear();
    EXPECT_EQ(VorgangStornieren(rechnung), 0);
    EXPECT_EQ(letzteMeldung(), "Sie können nur eine Rechnung oder Gutschrift stornieren!");
    EXPECT_EQ(lager(1), "10.00|0.00");

    // Only invoices and credit notes are cancelled; a closed invoice is not.
    Vorgang a = beleg("Angebot");
    a.positionen = {pos(1, "1")};
    const int angebot = VorgangSpeichern(a, VORGANG_NEU);
    meldungen.clear();
    EXPECT_EQ(VorgangStornieren(angebot), 0);
    EXPECT_EQ(letzteMeldung(), "Sie können nur eine Rechnung oder Gutschrift stornieren!");
    Vorgang z = beleg("Rechnung");
    z.Status = "abgeschlossen";
    z.positionen = {pos(1, "1")};
    // The closed invoice still books its stock on save, hence 9 and 1 at the end. The guard's
    // message then refuses its cancellation.
    const int zu = VorgangSpeichern(z, VORGANG_NEU);
    meldungen.clear();
    EXPECT_EQ(VorgangStornieren(zu), 0);
    EXPECT_EQ(letzteMeldung(), "Eine abgeschlosse Rechnung dürfen Sie nicht mehr stornieren!");
    EXPECT_EQ(lager(1), "9.00|1.00");
}

TEST_F(Vorgaenge, LoeschenNurWasDerWaechterErlaubt) {
    Vorgang a = beleg("Angebot");
    a.positionen = {pos(1, "2"), pos(2, "1", "45,00")};
    const int angebot = VorgangSpeichern(a, VORGANG_NEU);
    Vorgang r = beleg("Rechnung");
    r.positionen = {pos(1, "1")};
    const int rechnung = VorgangSpeichern(r, VORGANG_NEU);
    ASSERT_GT(angebot, 0);
    ASSERT_GT(rechnung, 0);
    // A cash book income is tied to the quote through ID_Rechnung.
    test::Sql(Format("INSERT INTO tblKassenbuch (Buchungsart,Datum,ID_Rechnung) VALUES "
                                  "('Einnahme','05.03.2015','%i');",
                                  angebot));

    // Refused invoice: message, nothing deleted.
    meldungen.clear();
    EXPECT_EQ(VorgangLoeschen(rechnung), 0);
    EXPECT_EQ(letzteMeldung(), "Eine erstellte Rechnung dürfen Sie nicht mehr löschen!\n\nDurch Stornierung können Sie "
                               "von der Rechnung einen Stornobeleg erstellen.");
    EXPECT_EQ(anzahl("tblRechnung", Format("ID_R==%i", rechnung)), 1);

    // "Nein" keeps the quote.
    meldungen.clear();
    // Without a queued answer the question counts as no. It is asked as MB_JANEIN_VORSICHT and
    // names kind, number and date.
    EXPECT_EQ(VorgangLoeschen(angebot), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Wollen Sie den Vorgang wirklich löschen?\n\nAngebot AN-0001 vom 05.03.2015");
    EXPECT_EQ(meldungen[0].art, MB_JANEIN_VORSICHT);
    EXPECT_EQ(anzahl("tblRechnung", Format("ID_R==%i", angebot)), 1);

    // "Ja": row and positions go, the cash booking stays detached, stock is not touched.
    const std::string bestand = lager(1);
    Antworten({IDJA});
    // After yes the row and its positions go, and the cash booking's ID_Rechnung becomes a single
    // blank. The quote never booked stock, so stock stays as it was.
    EXPECT_EQ(VorgangLoeschen(angebot), 1);
    EXPECT_EQ(anzahl("tblRechnung", Format("ID_R==%i", angebot)), 0);
    EXPECT_EQ(anzahl("tblPosition", Format("ID_R==%i", angebot)), 0);
    EXPECT_EQ(spalte("SELECT ID_Rechnung FROM tblKassenbuch WHERE Buchungsart=='Einnahme';"),
              std::vector<std::string>{" "});
    EXPECT_EQ(lager(1), bestand);
    EXPECT_EQ(anzahl("tblPosition", Format("ID_R==%i", rechnung)), 1);
}

// ---- Cash book ------------------------------------------------------------------------------

TEST_F(Vorgaenge, KassenbuchFolgtDerZahlungsweise) {
    // Creates the 2015 cash book year for the postings below.
    ASSERT_GT(ErzeugeDasJahr(2015), 0);
    Vorgang v = beleg("Rechnung");
    v.Zahlungsweise = "Bar";
    v.Zahlung = "23,80";
    v.positionen = {pos(1, "2")};
    // Paid in cash at 2 x 10,00 x 1,19 = 23,80. One income posting is made at 19 %, and the
    // invoice is marked paid on its own date with nothing left open.
    const int id = VorgangSpeichern(v, VORGANG_NEU);
    ASSERT_GT(id, 0);
    const std::string gebucht = Format("SELECT Buchungsart||'|'||Betragbrutto||'|'||MwSt FROM tblKassenbuch WHERE "
                                       "ID_Rechnung=='%i';",
                                       id);
    EXPECT_EQ(spalte(gebucht), std::vector<std::string>{"Einnahme|23.80|19.00"});
    EXPECT_EQ(wert(Format("SELECT Bezahlt||'|'||Bez_Datum||'|'||Zahlung||'|'||Rest FROM tblRechnung WHERE ID_R==%i;", id)),
              "1|05.03.2015|23.80|0.00");

    // Re-saved as paid by card: the till never saw that money.
    auto geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    geladen->Zahlungsweise = "EC-Karte";
    // Switching to card removes the posting; switching back to cash writes it again.
    ASSERT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), id);
    EXPECT_TRUE(spalte(gebucht).empty());

    geladen->Zahlungsweise = "Bar";
    ASSERT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), id);
    EXPECT_EQ(spalte(gebucht), std::vector<std::string>{"Einnahme|23.80|19.00"});

    // No longer paid: the posting goes.
    geladen->Zahlung = "0,00";
    // A payment of zero removes the posting, clears Bezahlt and Bez_Datum, and leaves the full
    // 23.80 open.
    ASSERT_EQ(VorgangSpeichern(*geladen, VORGANG_BEARBEITEN), id);
    EXPECT_TRUE(spalte(gebucht).empty());
    EXPECT_EQ(wert(Format("SELECT Bezahlt||'|'||Bez_Datum||'|'||Rest FROM tblRechnung WHERE ID_R==%i;", id)),
              "||23.80");
}

TEST_F(Vorgaenge, PositionZuEinemEntferntenSatzWirdGebucht) {
    ASSERT_GT(ErzeugeDasJahr(2015), 0);
    Einstellungen.MwSt2 = "16.00";
    Vorgang v = beleg("Rechnung");
    v.Zahlungsweise = "Bar";
    v.positionen = {pos(1, "1"), pos(2, "1", "10,00", "16,00")};
    const int id = VorgangSpeichern(v, VORGANG_NEU);
    ASSERT_GT(id, 0);
    // 11,90 at 19 % plus 11,60 at 16 % gives 23,50.
    EXPECT_EQ(v.Brutto, "23.50");

    // The rate leaves the settings before the payment is entered on the page.
    Einstellungen.MwSt2 = "7.00";
    auto geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    geladen->Zahlung = "23,50";
    meldungen.clear();
    // VorgangSeiteSpeichern posts one entry per rate found on the positions, so the 16 % line is
    // still booked after the settings changed that rate.
    ASSERT_EQ(VorgangSeiteSpeichern(*geladen), 1) << letzteMeldung();
    EXPECT_EQ(spalte(Format("SELECT MwSt||'|'||MwSt_Betrag||'|'||Betragbrutto FROM tblKassenbuch WHERE "
                            "ID_Rechnung=='%i' ORDER BY MwSt;",
                            id)),
              (std::vector<std::string>{"16.00|1.60|11.60", "19.00|1.90|11.90"}));
}

// ---- Two workstations -----------------------------------------------------------------------

// Two workstations save invoices of one kind at the same moment, the first while a third holds
// the write lock: every invoice gets its own number and the range runs without a gap.
TEST_F(Vorgaenge, ZweiArbeitsplaetzeVergebenNieDieselbeNummer) {
    constexpr int kArbeitsplaetze = 2, kRechnungen = 15;
    // Arbeitsplaetze runs the lambda once per workstation and returns their codes. Each returns 0
    // only if all its saves succeeded without a message.
    const auto codes = Arbeitsplaetze(kArbeitsplaetze, [&](int platz) {
        int fehler = 0;
        for (int i = 0; i < kRechnungen; ++i) {
            Vorgang v = beleg("Rechnung");
            v.Bezeichnung = "Platz " + std::to_string(platz);
            v.positionen = {pos(1, "1"), pos(2, "1", "45,00")};
            if (VorgangSpeichern(v, VORGANG_NEU) <= 0)
                ++fehler;
        }
        return fehler == 0 && meldungen.empty() ? 0 : 1;
    });
    for (int code : codes)
        EXPECT_EQ(code, 0);
    // NurNr+0 sorts numerically, so the 30 numbers must run from RE-0001 to RE-0030 without a gap
    // or duplicate.
    const auto nummern = spalte("SELECT Nummer FROM tblRechnung ORDER BY NurNr+0;");
    ASSERT_EQ(nummern.size(), static_cast<std::size_t>(kArbeitsplaetze * kRechnungen));
    EXPECT_EQ(std::set<std::string>(nummern.begin(), nummern.end()).size(), nummern.size());
    for (std::size_t i = 0; i < nummern.size(); ++i)
        EXPECT_EQ(nummern[i], Format("RE-%.4i", static_cast<int>(i + 1)));
    // Each workstation's positions and stock went with its own documents.
    EXPECT_EQ(anzahl("tblPosition"), 2 * kArbeitsplaetze * kRechnungen);
    // Every document has exactly two positions. Article 1 sold 30, leaving 10 - 30 = -20 in stock.
    EXPECT_EQ(anzahl("tblRechnung r", "(SELECT count(*) FROM tblPosition p WHERE p.ID_R==r.ID_R)!=2"), 0);
    EXPECT_EQ(lager(1), Format("%.2f|%.2f", 10.0 - kArbeitsplaetze * kRechnungen, 1.0 * kArbeitsplaetze * kRechnungen));
}

} // namespace

namespace {

// Reuses the Vorgaenge fixture unchanged under its own name.
class VorgangZahlungen : public Vorgaenge {};

// A write-off read back with the document survives a save of it, and paying more than the gross
// amount leaves nothing open rather than a negative open amount.
TEST_F(VorgangZahlungen, SkontoBleibtUndUeberzahlungLaesstNichtsOffen) {
    Vorgang v = beleg("Rechnung");
    v.positionen = {pos(1, "2")};
    const int id = VorgangSpeichern(v, VORGANG_NEU);
    ASSERT_GT(id, 0);
    // Reads Zahlung, Rest and Rest_Skonto as one string.
    const std::string zahlung = Format("SELECT Zahlung||'|'||Rest||'|'||Rest_Skonto FROM tblRechnung WHERE ID_R==%i;", id);

    auto geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    geladen->Zahlung = "20,00";
    geladen->Rest_Skonto = "1";
    // Paying 20,00 of 23,80 with Rest_Skonto 1 leaves 3,80 open and stores the flag.
    ASSERT_EQ(VorgangSeiteSpeichern(*geladen), 1) << letzteMeldung();
    EXPECT_EQ(wert(zahlung), "20.00|3.80|1");
    geladen = VorgangLaden(id);
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->Rest_Skonto, "1");
    geladen->Bezeichnung = "Nachgetragen";
    // An unrelated change saved from the page keeps the loaded Rest_Skonto and the payment.
    ASSERT_EQ(VorgangSeiteSpeichern(*geladen), 1) << letzteMeldung();
    EXPECT_EQ(wert(zahlung), "20.00|3.80|1");

    geladen->Zahlung = "30,00";
    // Paying 30,00 of 23,80 leaves 0.00 open rather than -6,20.
    ASSERT_EQ(VorgangSeiteSpeichern(*geladen), 1) << letzteMeldung();
    EXPECT_EQ(wert(zahlung), "30.00|0.00|1");
}

} // namespace
