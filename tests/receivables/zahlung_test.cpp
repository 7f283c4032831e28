// Payments and open items: the checks of the payment dialog, what a payment writes, the cash
// posting, the open-items lists with their dunning level and the invoices a dunning letter may
// claim.
#include "receivables/offeneposten.h"
#include "receivables/zahlung.h"

#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "data/datenbank.h"
#include "documents/vorgang.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <set>

using namespace lumora;

namespace {

// Fixture with two addresses and a reset cash book. Invoices are created per test through
// rechnung().
class Zahlungen : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede,MwSt) VALUES "
                               "(1,'Kunde','10001','Schönfeld','Jürgen','Herr','Volle'),"
                               "(2,'Kunde','10002','Müller-Lüdenscheidt','Käthe','Frau','Volle');");
        meldungen.clear();
    }
    void TearDown() override {
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }

    // A document as stored, with one position carrying its net amount at 19 %.
    int rechnung(const std::string& brutto, const std::string& datum = "05.03.2015", const std::string& zahlungsweise = "Bar",
                 const std::string& status = "abgeschlossen", const std::string& zahlung = "0.00",
                 const std::string& rest = "", const std::string& skonto = "0", int id_k = 1,
                 const std::string& art = "Rechnung") {
        // The static counter gives every call a new number within the process, across tests too,
        // so no test may rely on a particular number.
        static int nr = 0;
        ++nr;
        const double b = AtoF(brutto);
        // The net amount is rounded to cents, e.g. 119.00 / 1.19 gives 100.00.
        const std::string netto = GeldText(b / 1.19);
        // An explicit rest is stored as given, which lets tests store forms such as "-0.00" or
        // "-10.00".
        const std::string offen = rest.empty() ? GeldText(b - AtoF(zahlung)) : rest;
        const bool bezahlt = Cent(AtoF(zahlung)) > 0;
        test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Datum,Sort_Datum,Status,Zahlungsweise,Netto,Brutto,"
                          "Zahlung,Rest,Rest_SKonto,Bezahlt,Bez_Datum,KundenNr,Kunde,Mahnung1,Interne_Bermerkung) VALUES "
                          "(%i,'%s','RE-%.4i','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%i','Kunde %i','',"
                          "'');",
                          id_k, art.c_str(), nr, datum.c_str(), SortDatum(datum).c_str(), status.c_str(),
                          zahlungsweise.c_str(), netto.c_str(), GeldText(b).c_str(), zahlung.c_str(), offen.c_str(),
                          skonto.c_str(), bezahlt ? "1" : "", bezahlt ? datum.c_str() : "", 10000 + id_k, id_k));
        // Read right after the invoice insert, before the position insert would replace the last
        // id.
        const int id_r = static_cast<int>(LetzteEinfuegeId());
        test::Sql(Format("INSERT INTO tblPosition (ID_R,Art,Bezeichnung,GesamtNetto,MwStpro,AT_Steuer) "
                                      "VALUES (%i,'Material','Gesichtscreme Rosé','%s','19.00','0');",
                                      id_r, netto.c_str()));
        return id_r;
    }
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // An empty Bezahlt leaves a trailing "|", as in "0.00|119.00|0|".
    std::string spalten(int id_r, const char* liste = "Zahlung||'|'||Rest||'|'||Rest_SKonto||'|'||Bezahlt") {
        return wert(Format("SELECT %s FROM tblRechnung WHERE ID_R==%i;", liste, id_r));
    }
    // Opens the dialog, enters the amount (screen form) and books.
    int zahlen(int id_r, const std::string& betrag, const std::string& art = "", bool skonto = false,
               const std::string& datum = "") {
        auto f = ZahlungOeffnen(id_r);
        if (!f)
            return -1;
        f->Zahlung = betrag;
        if (!art.empty())
            f->Zahlungsweise = art;
        f->Skonto = skonto;
        if (!datum.empty())
            f->Datum = datum;
        return GetRechnungZahlungRecord(*f);
    }
    // Ids of the rows a mode lists over a wide fixed period.
    std::set<int> opListe(const std::string& modus = OP_FORDERUNGEN) {
        ListGrid grid;
        OffenePostenListeAnlegen(grid);
        AddAllOPInList(grid, modus, "01.01.2000", "31.12.2030");
        std::set<int> ids;
        for (int r = 0; r < grid.Zeilen(); ++r)
            ids.insert(AtoI(grid.Zelle(r, OP_ID_R)));
        return ids;
    }
    std::string stufe(int id_r, const std::string& modus = OP_FORDERUNGEN) {
        ListGrid grid;
        OffenePostenListeAnlegen(grid);
        AddAllOPInList(grid, modus, "01.01.2000", "31.12.2030");
        const int r = grid.ZeileZuSchluessel(std::to_string(id_r));
        // "<fehlt>" means the invoice is not listed at all, while "" means it is listed without a
        // level.
        return r < 0 ? "<fehlt>" : std::string(grid.Zelle(r, OP_MSTUFE));
    }
    int anzahl(const std::string& tabelle, const std::string& bedingung = "1") {
        // The default condition "1" counts every row.
        return AtoI(wert("SELECT count(*) FROM " + tabelle + " WHERE " + bedingung + ";"));
    }
    bool gemeldet(const char* text) const {
        for (const auto& m : meldungen)
            if (m.text == text)
                return true;
        return false;
    }
    std::string tageZurueck(int tage) { return DatumText(PlusTageST(HeuteLokal(), -tage)); }
};

// ---- The payment dialog -----------------------------------------------------------------------

TEST_F(Zahlungen, OeffnenSchlaegtDenOffenenBetragVor) {
    const int id = rechnung("119.00", "05.03.2015", "Ratenzahlung", "abgeschlossen", "40.00");
    const auto f = ZahlungOeffnen(id);
    ASSERT_TRUE(f);
    // The proposal is in screen form with a comma, while BisherGezahlt keeps the stored form with
    // a point: 119.00 - 40.00 = 79,00.
    EXPECT_EQ(f->Zahlung, "79,00");
    EXPECT_EQ(f->BisherGezahlt, "40.00");
    EXPECT_EQ(f->Datum, "05.03.2015");
    EXPECT_EQ(f->Zahlungsweise, "Ratenzahlung");
    // The document's own kind of payment comes first in the offered kinds.
    EXPECT_EQ(ZahlungsArten(f->VorgangZahlungsweise).front(), "Ratenzahlung");
    EXPECT_EQ(ZahlungsArten("Bar").size(), 11u);
    // With the whole open amount proposed, nothing remains.
    EXPECT_EQ(Restbetrag(*f), "0,00");

    // Accounts follow the kind: the till for cash, else the two bank accounts.
    EXPECT_EQ(KontenFuerZahlungsart("Bar").konten, std::vector<std::string>{Einstellungen.KontoKasse});
    const auto bank = KontenFuerZahlungsart("PayPal");
    EXPECT_EQ(bank.konten, (std::vector<std::string>{Einstellungen.KontoBank, Einstellungen.KontoBank2}));
    EXPECT_EQ(bank.vorauswahl, Einstellungen.KontoBank);

    // Nothing left to pay, or a cancellation: the dialog does not open.
    EXPECT_FALSE(ZahlungOeffnen(rechnung("50.00", "05.03.2015", "Bar", "abgeschlossen", "50.00")));
    EXPECT_TRUE(gemeldet(ZAHLUNG_SCHON_BEZAHLT));
    // A document already written off (Rest_SKonto "1") does not open, and neither does a
    // cancellation document.
    EXPECT_FALSE(ZahlungOeffnen(rechnung("19.00", "05.03.2015", "Bar", "abgeschlossen", "0.00", "19.00", "1")));
    EXPECT_FALSE(ZahlungOeffnen(rechnung("50.00", "05.03.2015", "Bar", "abgeschlossen", "0.00", "", "0", 1, "STORNO-RE")));
}

TEST_F(Zahlungen, TeilzahlungOhneSkontoAbgelehntMitSkontoAusgebucht) {
    // Creates the cash-book year the document date falls in, which cash payments need.
    ASSERT_GT(ErzeugeDasJahr(2015), 0);
    const int id = rechnung("119.00");
    // 100,00 of 119,00 without the tick is refused, and nothing is written to the invoice, the
    // instalments or the till.
    EXPECT_EQ(zahlen(id, "100,00", "Bar", false), 0);
    EXPECT_TRUE(gemeldet(ZAHLUNG_NIEDRIGER));
    EXPECT_EQ(spalten(id), "0.00|119.00|0|");
    EXPECT_EQ(anzahl("tblTeilzahlung"), 0);
    EXPECT_FALSE(IsRechnungImKassenbuch(id));

    meldungen.clear();
    EXPECT_EQ(zahlen(id, "100,00", "Bar", true), 1);
    // With the tick, the paid 100.00 and the rest 19.00 are kept, and Rest_SKonto "1" marks the
    // write-off.
    EXPECT_EQ(spalten(id), "100.00|19.00|1|1");
    // The document record reads the write-off back, so the page shows it and keeps it on a save.
    EXPECT_EQ(VorgangLaden(id)->Rest_Skonto, "1");
    EXPECT_EQ(spalten(id, "Bez_Datum||'|'||Zahlungsweise||'|'||KB_Konto"), "05.03.2015|Bar|" + Einstellungen.KontoKasse);
    // The till receives the whole document; the note says the discount is booked by hand.
    EXPECT_TRUE(gemeldet(ZAHLUNG_SKONTO_HINWEIS));
    // "%%" passes a literal "%" through Format, so SQLite sees printf('%.2f',...). The till gets
    // 119.00, not the 100.00 paid.
    EXPECT_EQ(wert(Format("SELECT printf('%%.2f',sum(Betragbrutto)) FROM tblKassenbuch WHERE ID_Rechnung==%i;", id)),
              "119.00");
    // Once written off, the invoice is neither listed nor offered for dunning.
    EXPECT_EQ(opListe().count(id), 0u);
    EXPECT_TRUE(UeberfaelligeRechnungen(1).empty());
}

TEST_F(Zahlungen, RatenzahlungBleibtOffenUndDieSchlusszahlungGleichtAus) {
    const int id = rechnung("119.00", "05.03.2015", "Ratenzahlung");
    // An instalment invoice accepts a part payment without the tick and keeps Rest_SKonto at 0.
    EXPECT_EQ(zahlen(id, "100,00"), 1);
    EXPECT_EQ(spalten(id), "100.00|19.00|0|1");
    EXPECT_EQ(opListe().count(id), 1u);
    EXPECT_FALSE(gemeldet(ZAHLUNG_NIEDRIGER));

    // The rest paid by bank transfer: the payment covers what is open, so no discount question,
    // although it is far below the gross amount.
    EXPECT_EQ(zahlen(id, "19,00", "Bankeinzug"), 1);
    EXPECT_EQ(spalten(id), "119.00|0.00|0|1");
    EXPECT_EQ(opListe().count(id), 0u);
    // Each instalment gets its own row in tblTeilzahlung.
    EXPECT_EQ(wert("SELECT group_concat(Betrag,'+') FROM tblTeilzahlung ORDER BY ID_TZ;"), "100.00+19.00");

    // Without instalments a partial payment still needs the tick, also a second one.
    const int zweite = rechnung("200.00", "05.03.2015", "Rechnung", "abgeschlossen", "150.00");
    EXPECT_EQ(zahlen(zweite, "30,00"), 0);
    EXPECT_TRUE(gemeldet(ZAHLUNG_NIEDRIGER));
    EXPECT_EQ(zahlen(zweite, "50,00"), 1);
    EXPECT_EQ(spalten(zweite), "200.00|0.00|0|1");
}

TEST_F(Zahlungen, UngueltigeBetraegeUndFehlendesKassenjahrSchreibenNichts) {
    const int id = rechnung("119.00");
    // Zero, negative, empty and non-numeric amounts are refused, and so is 0,004, which rounds to
    // no cent.
    for (const char* betrag : {"0,00", "-5,00", "", "abc", "0,004"}) {
        meldungen.clear();
        EXPECT_EQ(zahlen(id, betrag), 0) << betrag;
        EXPECT_TRUE(gemeldet(ZAHLUNG_NULL)) << betrag;
    }
    // Cash in a year the cash book does not have: stopped before anything is written.
    meldungen.clear();
    // This test created no cash-book year, so cash is refused.
    EXPECT_EQ(zahlen(id, "119,00", "Bar"), 0);
    EXPECT_TRUE(gemeldet(ZAHLUNG_JAHR_FEHLT));
    // An impossible day of the month is refused as well, and nothing was written by either
    // attempt.
    EXPECT_EQ(zahlen(id, "119,00", "Bar", false, "31.02.2015"), 0);
    EXPECT_EQ(spalten(id), "0.00|119.00|0|");
    EXPECT_EQ(anzahl("tblTeilzahlung"), 0);
    // Another kind needs no cash-book year.
    EXPECT_EQ(zahlen(id, "119,00", "EC-Karte"), 1);
    EXPECT_EQ(spalten(id), "119.00|0.00|0|1");
    EXPECT_FALSE(IsRechnungImKassenbuch(id));
}

// Two instalments that settle an invoice leave nothing open to the cent, whatever the split: the
// open amount is never stored as "-0.00", and the settled invoice is neither listed nor dunned.
TEST_F(Zahlungen, RestGehtDurchRoundUndIstNieMinusNull) {
    int geprueft = 0;
    // The first part starts at 1 cent and grows by 131 cents below 11010, which gives 85 splits.
    // The second part is the complement, so the two always add up to 110,10.
    for (long long erste = 1; erste < 11010; erste += 131) {
        const int id = rechnung("110.10", "05.03.2015", "Ratenzahlung");
        // Cents go to a double, then to a stored amount and to the screen form.
        const std::string a = BetragZuAnzeige(GeldText(static_cast<double>(erste) / 100.0));
        const std::string b = BetragZuAnzeige(GeldText(static_cast<double>(11010 - erste) / 100.0));
        ASSERT_EQ(zahlen(id, a), 1) << a;
        auto f = ZahlungOeffnen(id);
        ASSERT_TRUE(f) << a;
        // The proposal is replaced by the exact complement of the first part.
        f->Zahlung = b;
        EXPECT_EQ(Restbetrag(*f), "0,00") << a << " + " << b;
        ASSERT_EQ(GetRechnungZahlungRecord(*f), 1) << a << " + " << b;
        EXPECT_EQ(spalten(id, "Zahlung||'|'||Rest"), "110.10|0.00") << a << " + " << b;
        ++geprueft;
    }
    // The split named in the fault report.
    const int id = rechnung("110.10", "05.03.2015", "Ratenzahlung");
    ASSERT_EQ(zahlen(id, "47,40"), 1);
    ASSERT_EQ(zahlen(id, "62,70"), 1);
    EXPECT_EQ(spalten(id, "Rest"), "0.00");
    EXPECT_GT(geprueft, 80);
    // No invoice row in the table may hold "-0.00" after all these splits.
    EXPECT_EQ(anzahl("tblRechnung", "Rest=='-0.00'"), 0);
    EXPECT_TRUE(opListe().empty());
    EXPECT_TRUE(UeberfaelligeRechnungen().empty());
}

TEST_F(Zahlungen, UeberzahlungNurNachFrageUndNieNegativerRest) {
    const int id = rechnung("119.00", "05.03.2015", "Rechnung");
    // Refusing the overpayment question books nothing.
    Antworten({IDNEIN});
    EXPECT_EQ(zahlen(id, "129,00"), 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().art, MB_JANEIN);
    // The question names the excess: 129,00 - 119,00 = 10,00.
    EXPECT_NE(meldungen.back().text.find("um 10,00 höher"), std::string::npos) << meldungen.back().text;
    EXPECT_EQ(spalten(id), "0.00|119.00|0|");

    Antworten({IDJA});
    EXPECT_EQ(zahlen(id, "129,00"), 1);
    // The excess stays on the document: in the paid amount and in its note.
    EXPECT_EQ(spalten(id), "129.00|0.00|0|1");
    EXPECT_EQ(spalten(id, "Interne_Bermerkung"), "Überzahlung 10,00 am 05.03.2015 (Zahlung 129,00, offen waren 119,00)");
    EXPECT_TRUE(opListe().empty());
    EXPECT_TRUE(UeberfaelligeRechnungen().empty());

    // Paying exactly what is open asks nothing.
    const int zweite = rechnung("80.00", "05.03.2015", "Rechnung");
    meldungen.clear();
    // An exact payment raises no question and no message.
    EXPECT_EQ(zahlen(zweite, "80,00"), 1);
    EXPECT_TRUE(meldungen.empty());
}

// A payment entered elsewhere between opening and booking is not overwritten.
TEST_F(Zahlungen, ZwischenzeitlicheZahlungWirdNichtUeberschrieben) {
    const int id = rechnung("119.00", "05.03.2015", "Ratenzahlung");
    // The form is opened first, then another payment of 50,00 is booked on the same invoice.
    auto hier = ZahlungOeffnen(id);
    ASSERT_TRUE(hier);
    EXPECT_EQ(zahlen(id, "50,00"), 1);
    hier->Zahlung = "50,00";
    // Booking the form opened earlier is refused, so 119.00 - 50.00 = 69.00 stays open with a
    // single instalment row.
    EXPECT_EQ(GetRechnungZahlungRecord(*hier), 0);
    EXPECT_EQ(spalten(id), "50.00|69.00|0|1");
    EXPECT_EQ(anzahl("tblTeilzahlung"), 1);
}

// ---- Open items -------------------------------------------------------------------------------

TEST_F(Zahlungen, MahnstufeNachSchwellen) {
    Einstellungen.Mahntage1 = "14";
    Einstellungen.Mahntage2 = "28";
    Einstellungen.Mahntage3 = "42";
    // Each threshold day already reaches its level, so 41 days is still 2. A date in the future, 5
    // days ahead, gives 0.
    const std::pair<int, int> faelle[] = {{0, 0},  {13, 0}, {14, 1}, {27, 1},  {28, 2},
                                          {40, 2}, {41, 2}, {42, 3}, {400, 3}, {-5, 0}};
    for (const auto& [tage, stufe] : faelle)
        EXPECT_EQ(SetMahnStufeForOP(tageZurueck(tage)), stufe) << tage << " Tage";
    // An empty date gives level 0.
    EXPECT_EQ(SetMahnStufeForOP(""), 0);
    // Across a year end.
    UhrStellen(2016, 1, 10);
    // 40 days across the year end still gives level 2.
    EXPECT_EQ(SetMahnStufeForOP("01.12.2015"), 2);
}

// The level shows for every item still open, also a partly paid instalment invoice; a settled
// invoice in the outgoing-invoice book shows none.
TEST_F(Zahlungen, MahnstufeInDerListe) {
    Einstellungen.Mahntage1 = "14";
    Einstellungen.Mahntage2 = "28";
    Einstellungen.Mahntage3 = "42";
    const std::string vor40 = tageZurueck(40);
    const int offen = rechnung("365.00", vor40, "Rechnung");
    const int teilbezahlt = rechnung("365.00", vor40, "Ratenzahlung", "abgeschlossen", "100.00");
    const int bezahlt = rechnung("365.00", vor40, "Rechnung", "abgeschlossen", "365.00");
    const int abgeschrieben = rechnung("365.00", vor40, "Rechnung", "abgeschlossen", "300.00", "65.00", "1");
    EXPECT_EQ(stufe(offen), "2");
    EXPECT_EQ(stufe(teilbezahlt), "2");
    // The settled invoice is not a receivable, and the outgoing-invoice book lists it without a
    // level.
    EXPECT_EQ(stufe(bezahlt), "<fehlt>");
    EXPECT_EQ(stufe(teilbezahlt, OP_RAB), "2");
    EXPECT_EQ(stufe(bezahlt, OP_RAB), "");
    // A written-off invoice is listed in the book without a level.
    EXPECT_EQ(stufe(abgeschrieben, OP_RAB), "");
    // Overdue invoices of address 1, the open and the partly paid one. The rest is in stored form:
    // 365.00 - 100.00 = 265.00.
    const auto ueberfaellig = UeberfaelligeRechnungen(1);
    ASSERT_EQ(ueberfaellig.size(), 2u);
    EXPECT_EQ(ueberfaellig[1].ID_R, teilbezahlt);
    EXPECT_EQ(ueberfaellig[1].MahnStufe, 2);
    EXPECT_EQ(ueberfaellig[1].Rest, "265.00");
}

// The list modes, and the invoices a dunning letter may claim are exactly the receivables the
// open items list.
TEST_F(Zahlungen, ListenModiUndMahnbareRechnungen) {
    const int offen = rechnung("119.00", "10.01.2015", "Rechnung");
    const int offenAndere = rechnung("50.00", "11.01.2015", "Rechnung", "abgeschlossen", "0.00", "", "0", 2);
    const int intern = rechnung("30.00", "12.01.2015", "Rechnung", "abgeschlossen", "0.00", "", "0", 1, "Interne-Rechnung");
    const int nichtAbgeschlossen = rechnung("119.00", "10.01.2015", "Rechnung", "in Bearbeitung");
    const int minusNull = rechnung("110.10", "10.01.2015", "Rechnung", "abgeschlossen", "110.10", "-0.00");
    const int ueberzahlt = rechnung("119.00", "10.01.2015", "Rechnung", "abgeschlossen", "129.00", "-10.00");
    const int skonto = rechnung("119.00", "10.01.2015", "Rechnung", "abgeschlossen", "100.00", "19.00", "1");
    const int gutschrift = rechnung("20.00", "10.01.2015", "Rechnung", "abgeschlossen", "0.00", "", "0", 1, "Gutschrift");
    const int bestellung = rechnung("70.00", "10.01.2015", "Rechnung", "nicht begonnen", "0.00", "", "0", 1, "Bestellung");
    const int alt = rechnung("10.00", "10.01.2014", "Rechnung");

    // Receivables are closed invoices of kind Rechnung or Interne-Rechnung with a positive rest
    // and no write-off, of any address and of the earlier year too. A "-0.00" rest, an overpaid
    // rest, a write-off, a credit note, an order and an unclosed invoice are left out.
    EXPECT_EQ(opListe(), (std::set<int>{offen, offenAndere, intern, alt}));
    EXPECT_EQ(opListe(OP_VERBINDLICHKEITEN), std::set<int>{gutschrift});
    // The outgoing-invoice book takes every closed invoice of those two kinds, settled or not.
    EXPECT_EQ(opListe(OP_RAB), (std::set<int>{offen, offenAndere, intern, minusNull, ueberzahlt, skonto, alt}));
    // The order book lists only the order, whose status is "nicht begonnen".
    EXPECT_EQ(opListe(OP_BAB), std::set<int>{bestellung});
    EXPECT_EQ(OffenePostenModi().size(), 3u);

    std::set<int> mahnbar;
    for (const auto& r : UeberfaelligeRechnungen())
        mahnbar.insert(r.ID_R);
    // The invoices a dunning letter may claim match the receivables exactly.
    EXPECT_EQ(mahnbar, opListe());
    std::set<int> vomKunden;
    for (const auto& r : UeberfaelligeRechnungen(1))
        vomKunden.insert(r.ID_R);
    // For address 1, the invoice of address 2 drops out.
    EXPECT_EQ(vomKunden, (std::set<int>{offen, intern, alt}));
    (void)nichtAbgeschlossen;

    // The period bounds are Sort_Datum integers, both inclusive.
    ListGrid grid;
    OffenePostenListeAnlegen(grid);
    // Both bounds are inclusive: invoices dated on the first and on the last day are listed, while
    // the internal invoice a day later and the one a year earlier are not.
    AddAllOPInList(grid, OP_FORDERUNGEN, "10.01.2015", "11.01.2015");
    EXPECT_EQ(grid.Zeilen(), 2);
    EXPECT_EQ(grid.Zelle(0, OP_BRUTTO), "119,00");
    const auto summen = OP_GesamtWert(grid);
    EXPECT_EQ(summen.Brutto, "169.00");
    // Netto sums the per-invoice rounded nets: 100.00 + 42.02 = 142.02.
    EXPECT_EQ(summen.Netto, GeldText(AtoF(GeldText(119.0 / 1.19)) + AtoF(GeldText(50.0 / 1.19))));
}

TEST_F(Zahlungen, BefehleAufDerGewaehltenZeile) {
    rechnung("119.00", "10.01.2015", "Rechnung");
    rechnung("119.00", "10.01.2015", "Rechnung", "abgeschlossen", "119.00");
    ListGrid grid;
    OffenePostenListeAnlegen(grid);
    AddAllOPInList(grid, OP_RAB, "01.01.2015", "31.12.2015");
    ASSERT_EQ(grid.Zeilen(), 2);
    // With no selection: 0 and a request to mark a row.
    EXPECT_EQ(OPRechnungGewaehlt(grid), 0);
    EXPECT_EQ(meldungen.back().text, "Bitte markieren Sie eine Rechnung in der Liste.");
    grid.AuswahlSetzen(0);
    // For the open invoice, the check returns its id.
    EXPECT_EQ(OPZahlungErfassenPruefen(grid), AtoI(grid.Zelle(0, OP_ID_R)));
    grid.AuswahlSetzen(1);
    meldungen.clear();
    // The settled invoice is refused for payment with a message.
    EXPECT_EQ(OPZahlungErfassenPruefen(grid), 0);
    EXPECT_TRUE(gemeldet(ZAHLUNG_SCHON_BEZAHLT));
    // OPRechnungGewaehlt only requires a selected row, so it still returns the settled invoice's
    // id.
    EXPECT_EQ(OPRechnungGewaehlt(grid), AtoI(grid.Zelle(1, OP_ID_R)));
}

} // namespace
