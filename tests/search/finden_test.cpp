// The search dialogs' core: the record file, the query builder and each family's query on rows
// a fixture inserts.
#include "search/finden.h"

#include "base/listgrid.h"
#include "data/datenbank.h"
#include "support/testumgebung.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

using namespace std::string_literals;

// Reads the whole file as raw bytes, with no newline translation. A file that cannot be opened
// gives an empty string, because the stream yields nothing.
std::string dateiLesen(const char *name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes exactly as given and truncates any older file. This plants a record file with
// chosen contents before FindenLaden reads it.
void dateiSchreiben(const char *name, const std::string &bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a 32-bit value from four bytes, least significant first. Bytes 05 00 00 00 give 5, and FF
// FF FF FF give -1 after the cast to int. The caller must keep offset + 4 within the string.
int le32(const std::string &bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<int>(u);
}

// The visible columns of every row (the two key columns left out).
std::vector<std::vector<std::string>> sichtbar(const ListGrid &liste) {
    std::vector<std::vector<std::string>> zeilen;
    for (int r = 0; r < liste.Zeilen(); ++r) {
        const auto &z = liste.Zeile(r);
        // Skips the first two cells of each row, so the key columns are left out of the
        // comparison.
        zeilen.emplace_back(z.begin() + 2, z.end());
    }
    return zeilen;
}

// Nine blocks of 128+128+4+4+4 = 268 bytes take 2412 bytes. Then Gruppe sits at 2412, Art at 2924,
// Ar_AW_Begriff1 at 3436 and Ar_AW_Feld1 at 3564, so the record is 3568 bytes.
TEST(FindenDatei, OffsetsFolgenDemSatzaufbau) {
    // Nine blocks of two 128-byte terms and three ints, then Gruppe, Art, Ar_AW_Begriff1 and
    // Ar_AW_Feld1.
    std::vector<std::tuple<std::string, std::size_t, std::size_t>> erwartet;
    std::size_t offset = 0;
    // Each call places its field at the running offset and then advances it. The order of the
    // calls below is what fixes every expected offset.
    auto feld = [&](std::string name, std::size_t groesse) {
        erwartet.emplace_back(std::move(name), offset, groesse);
        offset += groesse;
    };
    for (const char *block : {"Kd_", "Fz_", "Wa_", "Re_", "Ma_", "Br_", "Ar_", "Kb_", "Be_"}) {
        feld(std::string(block) + "Begriff1", 128);
        feld(std::string(block) + "Begriff2", 128);
        feld(std::string(block) + "Feld1", 4);
        feld(std::string(block) + "Feld2", 4);
        feld(std::string(block) + "Verk", 4);
    }
    feld("Gruppe", 512);
    feld("Art", 512);
    feld("Ar_AW_Begriff1", 128);
    feld("Ar_AW_Feld1", 4);
    // The fields must fill the record exactly, with no gap or trailing padding.
    ASSERT_EQ(offset, FINDEN_GROESSE);

    // Checks the field table against the computed layout, entry by entry and in the same order.
    // Each mismatch is reported with the field's name.
    const auto felder = FindenFelder();
    ASSERT_EQ(felder.size(), erwartet.size());
    for (std::size_t i = 0; i < felder.size(); ++i) {
        EXPECT_EQ(felder[i].name, std::get<0>(erwartet[i]));
        EXPECT_EQ(felder[i].offset, std::get<1>(erwartet[i])) << felder[i].name;
        EXPECT_EQ(felder[i].groesse, std::get<2>(erwartet[i])) << felder[i].name;
    }
}

// The encoded bytes must have the fixed record size and must decode back to an equal FINDEN. The
// checks at fixed offsets pin the layout that FindenKodieren writes.
TEST(FindenDatei, KodierungHinUndZurueck) {
    FINDEN f = FindenVorgaben();
    f.Kd_Begriff1 = "Müller";
    f.Kd_Begriff2 = "O'Neil; \"x\"";
    f.Re_Verk = 2;
    f.Kb_Feld2 = -1;
    f.Be_Begriff2 = "Gesichtsbehandlung Ä";
    f.Gruppe = "Art";
    f.Art = "Lieferant";
    f.Ar_AW_Begriff1 = "Creme";
    f.Ar_AW_Feld1 = 7;

    const std::string bytes = FindenKodieren(f);
    ASSERT_EQ(bytes.size(), FINDEN_GROESSE);
    EXPECT_EQ(FindenDekodieren(bytes), f);

    // Windows-1252 text and little-endian integers at their places.
    EXPECT_EQ(bytes.substr(0, 7), std::string("M\xFCller\0", 7));
    // Kd_Feld1 is at offset 256 in the first block and still holds its default of 5 from
    // FindenVorgaben.
    EXPECT_EQ(le32(bytes, 256), 5);
    // Re is the fourth block, and its Verk lies at 3 * 268 + 264 = 1068.
    EXPECT_EQ(le32(bytes, 1068), 2);
    // Kb is the eighth block, and its Feld2 lies at 7 * 268 + 260 = 2136. The value -1 is stored
    // as FF FF FF FF.
    EXPECT_EQ(le32(bytes, 2136), -1);
    EXPECT_EQ(le32(bytes, 3564), 7);
    // Gruppe starts right after the nine blocks, at 2412.
    EXPECT_EQ(bytes.substr(2412, 4), std::string("Art\0", 4));
}

// A text longer than its slot keeps only what fits before the NUL. 200 characters in a 128-byte
// slot decode as 127 characters.
TEST(FindenDatei, ZuLangeTexteWerdenGekuerztKurzeDateiGilt) {
    FINDEN f;
    f.Kd_Begriff1 = std::string(200, 'x');
    // 300 letters plus one byte for ü fit within Gruppe's 512 bytes, so nothing is cut.
    f.Gruppe = std::string(300, 'g') + "ü";
    const std::string bytes = FindenKodieren(f);
    // Each text keeps its terminating NUL, so the next field is untouched.
    EXPECT_EQ(FindenDekodieren(bytes).Kd_Begriff1, std::string(127, 'x'));
    EXPECT_EQ(bytes[127], '\0');
    EXPECT_EQ(FindenDekodieren(bytes).Gruppe, std::string(300, 'g') + "ü");

    // A file cut short reads the missing bytes as zero.
    const FINDEN kurz = FindenDekodieren(bytes.substr(0, 260));
    EXPECT_EQ(kurz.Kd_Begriff1, std::string(127, 'x'));
    EXPECT_EQ(kurz.Kd_Feld2, 0);
    EXPECT_TRUE(kurz.Gruppe.empty());
}

// Fixture on top of the shared test environment. Each test starts with the global finden reset to
// the defaults, so no test sees a record left by another.
class Finden : public test::Umgebung {
  protected:
    void SetUp() override {
        test::Umgebung::SetUp();
        finden = FindenVorgaben();
    }
    // Runs one SQL statement on the open database. Any nonzero result fails the test and prints
    // the statement.
    void ausfuehren(const std::string &sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0) << sql; }
};

// Kd_Feld1 is set to 9 first, so the check proves that loading without a record file puts the
// defaults back rather than keeping the old value.
TEST_F(Finden, OhneDateiGeltenDieVorgaben) {
    finden.Kd_Feld1 = 9;
    FindenLaden();
    EXPECT_EQ(finden.Kd_Feld1, 5);
    EXPECT_EQ(finden.Kd_Feld2, 1);
    EXPECT_EQ(finden.Re_Feld1, 1);
    EXPECT_EQ(finden.Re_Feld2, 5);
    EXPECT_EQ(finden.Ma_Feld2, 8);
    EXPECT_EQ(finden.Br_Feld2, 9);
    EXPECT_EQ(finden.Kb_Feld1, 1);
    EXPECT_EQ(finden.Kb_Feld2, 2);
    EXPECT_EQ(finden.Gruppe, "Art");

    // The customer search opens with "Firma/Name" and "Nummer".
    const SucheForm form = SucheOeffnen(SuchFamilie::Kunde);
    // Feld1 and Feld2 of the form are indices into the customer field list. The defaults 5 and 1
    // name these two entries.
    EXPECT_EQ(SetKundeFelder()[static_cast<std::size_t>(form.Feld1)], "Firma/Name");
    EXPECT_EQ(SetKundeFelder()[static_cast<std::size_t>(form.Feld2)], "Nummer");
    EXPECT_EQ(form.Verk, 0);
}

TEST_F(Finden, SuchenSchreibtDieDateiUndDerNaechsteStartLiestSie) {
    DatenbankOeffnen();
    FindenLaden();
    ListGrid liste;
    // The form fields are, in order: Feld1, Begriff1, Verk, Feld2, Begriff2. Running a search must
    // write them into the Kd_ block of the record file.
    SucheForm form{7, "Haupt", 2, 9, "Köln"};
    SucheAusfuehren(SuchFamilie::Kunde, form, liste);

    const std::string bytes = dateiLesen(SUCHFELDER_DATEI);
    ASSERT_EQ(bytes.size(), FINDEN_GROESSE);
    // Kd_Feld1 is at 256, Kd_Feld2 at 260 and Kd_Verk at 264. The second term starts at 128 in
    // Windows-1252 (ö is the byte 0xF6).
    EXPECT_EQ(le32(bytes, 256), 7);
    EXPECT_EQ(le32(bytes, 260), 9);
    EXPECT_EQ(le32(bytes, 264), 2);
    EXPECT_EQ(bytes.substr(128, 5), "K\xF6ln\0"s);

    // Clearing finden before loading proves that the values read back below come from the file,
    // not from memory.
    finden = FINDEN{};
    FindenLaden();
    const SucheForm wieder = SucheOeffnen(SuchFamilie::Kunde);
    EXPECT_EQ(wieder.Feld1, 7);
    EXPECT_EQ(wieder.Begriff1, "Haupt");
    EXPECT_EQ(wieder.Feld2, 9);
    EXPECT_EQ(wieder.Begriff2, "Köln");
    // The connector starts empty on every opening.
    EXPECT_EQ(wieder.Verk, 0);
    // The tree selection is not taken from the file.
    EXPECT_EQ(finden.Gruppe, "Art");
}

// The indices 99 and -3 lie outside the customer list, and 3 lies outside the treatment list.
// Loading must still succeed, and opening a form must fall back to index 0.
TEST_F(Finden, BeschaedigteFeldnummernFallenAufDasErsteFeld) {
    FINDEN f = FindenVorgaben();
    f.Kd_Feld1 = 99;
    f.Kd_Feld2 = -3;
    f.Be_Feld1 = 3; // one past the treatment list
    dateiSchreiben(SUCHFELDER_DATEI, FindenKodieren(f));
    FindenLaden();
    EXPECT_EQ(SucheOeffnen(SuchFamilie::Kunde).Feld1, 0);
    EXPECT_EQ(SucheOeffnen(SuchFamilie::Kunde).Feld2, 0);
    EXPECT_EQ(SucheOeffnen(SuchFamilie::Behandlung).Feld1, 0);

    DatenbankOeffnen();
    ListGrid liste;
    // The table is empty in this fixture, so there are no hits. The point is that the out-of-range
    // indices are stored back into finden as 0.
    EXPECT_EQ(SucheAusfuehren(SuchFamilie::Kunde, {42, "", 1, -1, ""}, liste), 0);
    EXPECT_EQ(finden.Kd_Feld1, 0);
    EXPECT_EQ(finden.Kd_Feld2, 0);
}

// SuchSpalte turns a display name into a column only through the family's own list. A raw column
// name ("Firma"), a name from another family, injected text or an empty string gives "", which
// means no column.
TEST(Suchabfrage, FeldnamenKommenNurAusDerListe) {
    struct Fall {
        SuchFamilie familie;
        const char *feld;
        const char *spalte;
    };
    const Fall faelle[] = {
        {SuchFamilie::Kunde, "Firma/Name", "Firma"},
        {SuchFamilie::Kunde, "Zusatz/Vorname", "FirmaZusatz"},
        {SuchFamilie::Kunde, "E_Mail", "E_Mail"},
        {SuchFamilie::Behandlung, "Kürzel", "Kuerzel"},
        {SuchFamilie::Artikel, "Lager_Ort", "Lager_Ort"},
        {SuchFamilie::ArtikelAW, "EANNr", "EANNr"},
        {SuchFamilie::Buchung, "Betragbrutto", "Betragbrutto"},
        // Not in the family's list: never a column.
        {SuchFamilie::Kunde, "Firma", ""},
        {SuchFamilie::Kunde, "Bezeichnung", ""},
        {SuchFamilie::Rechnung, "Art) OR 1=1 --", ""},
        {SuchFamilie::Gutschein, "", ""},
    };
    // The column name is printed on failure, so a failing case can be identified.
    for (const Fall &f : faelle)
        EXPECT_EQ(SuchSpalte(f.familie, f.feld), f.spalte) << f.feld;
}

// Builds the condition text from two terms. An empty, blank or unknown connector keeps only the
// first term, while AND and OR join both. Quotes in the terms are doubled, and the exact flag
// switches from ZEPLIKE to ==.
TEST(Suchabfrage, Bedingungen) {
    struct Fall {
        const char *verk;
        int exakt;
        const char *bedingung;
    };
    const Fall faelle[] = {
        {"  ", 0, "ZEPLIKE(Firma,'Mül')"},
        {"", 0, "ZEPLIKE(Firma,'Mül')"},
        {"AND", 0, "ZEPLIKE(Firma,'Mül') AND ZEPLIKE(Ort,'O''Hara')"},
        {"OR", 0, "ZEPLIKE(Firma,'Mül') OR ZEPLIKE(Ort,'O''Hara')"},
        {"  ", 1, "Firma == 'Mül'"},
        {"OR", 1, "Firma=='Mül' OR Ort=='O''Hara'"},
        // Whatever else the connector holds never reaches the statement.
        {"AND; DROP TABLE tblKunde", 0, "ZEPLIKE(Firma,'Mül') AND ZEPLIKE(Ort,'O''Hara')"},
        {"XY", 0, "ZEPLIKE(Firma,'Mül')"},
    };
    // The expected strings also pin the spacing: a lone exact term is written "Firma == 'Mül'",
    // but joined exact terms use "==" without spaces.
    for (const Fall &f : faelle)
        EXPECT_EQ(SuchBedingung("Firma", "Mül", f.verk, "Ort", "O'Hara", f.exakt), f.bedingung) << f.verk;
}

TEST(Suchabfrage, Trefferzahl) {
    // Both 0 and 1 use the singular wording, and every count from 2 up uses the plural.
    EXPECT_EQ(TrefferText(0), "0 Datensatz wurde gefunden!");
    EXPECT_EQ(TrefferText(1), "1 Datensatz wurde gefunden!");
    EXPECT_EQ(TrefferText(2), "2 Datensätze wurden gefunden!");
    EXPECT_EQ(TrefferText(100000), "100000 Datensätze wurden gefunden!");
}

class Kundensuche : public Finden {
  protected:
    void SetUp() override {
        Finden::SetUp();
        DatenbankOeffnen();
        // Four addresses: two spellings of Müller, one supplier, and terms holding an apostrophe
        // and a percent sign. The cases below use these to probe case folding, literal matching
        // and injection.
        ausfuehren("INSERT INTO tblKunde (ID_K,Art,Nummer,Gruppe,Firma,FirmaZusatz,Ort,Suchbegriff) VALUES "
                   "(1,'Kunde','00001','Stamm','Müller','Anna','Köln','O''Neil'),"
                   "(2,'Kunde','00002','Neu','Mueller','Bert','Bonn','50%'),"
                   "(3,'Lieferant','00003','Stamm','Schmidt','','Köln',''),"
                   "(4,'Kunde','00004','Stamm','Kosmetik Müller GmbH','Hautpflege','Berlin','');");
    }
    // Collects cell 2, the first visible column, which shows Nummer. This lets the cases compare
    // hits by customer number in list order.
    std::vector<std::string> nummern(const ListGrid &liste) {
        std::vector<std::string> n;
        for (int r = 0; r < liste.Zeilen(); ++r)
            n.emplace_back(liste.Zelle(r, 2));
        return n;
    }
    using V = std::vector<std::string>;
};

TEST_F(Kundensuche, Bedingungen) {
    struct Fall {
        const char *begriff1;
        const char *begriff2;
        const char *feld1;
        const char *feld2;
        const char *verk;
        int exakt;
        V nummern;
    };
    const Fall faelle[] = {
        // "Firma/Name" searches Firma; ZEPLIKE folds the umlauts' case.
        {"MÜL", "", "Firma/Name", "Nummer", "  ", 0, {"00001", "00004"}},
        // Connector "  " ignores a filled second condition.
        {"mül", "00004", "Firma/Name", "Nummer", "  ", 0, {"00001", "00004"}},
        {"mül", "Berlin", "Firma/Name", "Ort", "AND", 0, {"00004"}},
        {"Bonn", "Schmidt", "Ort", "Firma/Name", "OR", 0, {"00002", "00003"}},
        {"ann", "", "Zusatz/Vorname", "Nummer", "  ", 0, {"00001"}},
        // Whole values with the exact flag.
        {"Müller", "", "Firma/Name", "Nummer", "  ", 1, {"00001"}},
        {"Köln", "Neu", "Ort", "Gruppe", "OR", 1, {"00001", "00002", "00003"}},
        // Apostrophes and wildcard characters are plain text.
        {"O'Neil", "", "Suchbegriff", "Nummer", "  ", 0, {"00001"}},
        {"0%", "", "Suchbegriff", "Nummer", "  ", 0, {"00002"}},
        {"_", "", "Firma/Name", "Nummer", "  ", 0, {}},
        {"'); DELETE FROM tblKunde; --", "", "Firma/Name", "Nummer", "  ", 0, {}},
        // An empty term matches every address.
        {"", "", "Art", "Nummer", "  ", 0, {"00001", "00002", "00003", "00004"}},
    };
    ListGrid liste;
    for (const Fall &f : faelle) {
        EXPECT_EQ(KundeFinden(liste, f.begriff1, f.begriff2, f.feld1, f.feld2, f.verk, f.exakt), 1);
        EXPECT_EQ(nummern(liste), f.nummern) << f.begriff1 << " " << f.verk;
    }
    // No messages were raised during any case, and the table still holds its four rows after the
    // injection attempts.
    EXPECT_TRUE(meldungen.empty());
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT count(*) FROM tblKunde;", e);
    EXPECT_EQ(e.Feld(1, 0), "4");
}

TEST_F(Kundensuche, ErgebnislisteUndGeheZu) {
    ListGrid liste;
    // Field index 9 with "Köln" finds both Köln rows, and SucheAusfuehren returns the hit count.
    // Columns 0 and 1 have width 0, so they hold the keys hidden from view.
    ASSERT_EQ(SucheAusfuehren(SuchFamilie::Kunde, {9, "Köln", 0, 1, ""}, liste), 2);
    EXPECT_EQ(liste.Kopf(2), "Nummer");
    EXPECT_EQ(liste.Kopf(3), "Name1 / Name2");
    EXPECT_EQ(liste.Kopf(4), "Ort");
    EXPECT_EQ(liste.Breite(0), 0);
    EXPECT_EQ(liste.Breite(1), 0);
    // The name column joins Firma and FirmaZusatz with ", " even when the second part is empty.
    EXPECT_EQ(sichtbar(liste),
              (std::vector<V>{{"00001", "Müller, Anna", "Köln"}, {"00003", "Schmidt, ", "Köln"}}));

    // Nothing selected: nothing to go to.
    EXPECT_EQ(SucheGeheZu(SuchFamilie::Kunde, liste).id, 0);
    // Row 1 is the Schmidt address, so going to it gives its key, 3.
    liste.AuswahlSetzen(1);
    EXPECT_EQ(SucheGeheZu(SuchFamilie::Kunde, liste).id, 3);

    // A second search refills the list.
    EXPECT_EQ(SucheAusfuehren(SuchFamilie::Kunde, {5, "xyz", 0, 1, ""}, liste), 0);
    EXPECT_EQ(liste.Zeilen(), 0);
    EXPECT_EQ(TrefferText(liste.Zeilen()), "0 Datensatz wurde gefunden!");
    EXPECT_EQ(SucheGeheZu(SuchFamilie::Kunde, liste).id, 0);
}

TEST_F(Kundensuche, UnbekanntesFeldFuehrtKeineAbfrageAus) {
    ListGrid liste;
    // Fills the list first, so the next check shows that a rejected query also clears it.
    KundeFinden(liste, "", "", "Art", "Nummer", "  ", 0);
    ASSERT_EQ(liste.Zeilen(), 4);
    // An unknown field name runs no query. It returns 0 and leaves the list empty.
    EXPECT_EQ(KundeFinden(liste, "x", "", "Firma) OR (1=1", "Nummer", "  ", 0), 0);
    EXPECT_EQ(liste.Zeilen(), 0);
    // The second field counts only with a connector.
    EXPECT_EQ(KundeFinden(liste, "x", "", "Ort", "nope", "AND", 0), 0);
    EXPECT_EQ(KundeFinden(liste, "Köln", "", "Ort", "nope", "  ", 0), 1);
    EXPECT_EQ(liste.Zeilen(), 2);
}

// One or two rows in each family's table. Dates are text in dd.mm.yyyy form, and amounts use a
// decimal point.
class Familiensuche : public Finden {
  protected:
    void SetUp() override {
        Finden::SetUp();
        DatenbankOeffnen();
        ausfuehren("INSERT INTO tblRechnung "
                   "(ID_R,ID_K,Art,Nummer,Datum,Zahlungsweise,Bezeichnung,Netto,Brutto) VALUES "
                   "(10,1,'Rechnung','RE-0001','05.03.2015','Bar','Peeling','10.00','11.90'),"
                   "(11,2,'Angebot','AN-0001','06.03.2015','Überweisung','Maniküre','20.00','23.80');");
        ausfuehren(
            "INSERT INTO tblArtikel (ID_A,Nummer,Bezeichnung,Gruppe,Bestand,VK1,Info,Hersteller,Lager_Ort) "
            "VALUES (20,'A-1','Tagescreme','Pflege','12.00','19.90','für trockene Haut','Lumen','Regal 1'),"
            "(21,'A-2','Nachtcreme','Pflege','3.50','24.50','','Sol','Regal 2');");
        ausfuehren("INSERT INTO tblKassenbuch "
                   "(ID_KB,Buchungsart,Belegnummer,Buchungstext,Datum,Betragbrutto) VALUES "
                   "(30,'Einnahme','B-1','Kasse Peeling','05.03.2015','11.90'),"
                   "(31,'Ausgabe','B-2','Büromaterial','07.03.2015','5.00'),"
                   "(32,'Einnahme','B-3','Kasse Peeling','05.03.2014','11.90');");
        ausfuehren("INSERT INTO tblMahnung (ID_MA,ID_K,Nummer,Datum,Mahnstufe,R_Nummer,Kunde) VALUES "
                   "(40,1,'MA-1','01.04.2015','1','RE-0001','Müller'),"
                   "(41,2,'MA-2','02.04.2015','2','RE-0002','Mueller');");
        ausfuehren("INSERT INTO tblGutschein (ID_GU,ID_K,Nummer,Datum,Wert,Bemerkung) VALUES "
                   "(50,1,'GU-1','01.05.2015','25.00','Geburtstag'),"
                   "(51,0,'GU-2','02.05.2015','50.00','');");
        ausfuehren("INSERT INTO tblBehandlung (ID_B,Kuerzel,Bezeichnung,Dauer) VALUES "
                   "(60,'GB','Gesichtsbehandlung','60'),(61,'MP','Maniküre','30');");
    }
    using V = std::vector<std::string>;
};

TEST_F(Familiensuche, JedeFamilieFindetIhreZeilen) {
    ListGrid liste;
    // "über" finds "Überweisung" because case is folded for umlauts as well.
    EXPECT_EQ(RechnungFinden(liste, "über", "", "Zahlungsweise", "Art", "  ", 0), 1);
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"Angebot", "AN-0001", "06.03.2015", "2"}}));
    // The amount is searched in its stored form with a point. OR of the two terms finds both
    // invoices.
    EXPECT_EQ(RechnungFinden(liste, "23.8", "Peel", "Brutto", "Bezeichnung", "OR", 0), 1);
    EXPECT_EQ(liste.Zeilen(), 2);

    // Amounts are shown with a decimal comma; the vehicle column is not shown.
    EXPECT_EQ(ArtikelFinden(liste, "TROCKEN", "", "Info", "Nummer", "  ", 0), 1);
    EXPECT_EQ(sichtbar(liste),
              (std::vector<V>{{"A-1", "Tagescreme", "12,00", "19,90", "für trockene Haut", "Lumen"}}));
    EXPECT_EQ(liste.Kopf(2), "Artikelnummer");

    // Only "Müller" is found; "Mueller" is not.
    EXPECT_EQ(MahnungFinden(liste, "MÜLLER", "", "Kunde", "Nummer", "  ", 0), 1);
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"MA-1", "01.04.2015", "RE-0001", "1"}}));
    EXPECT_EQ(liste.Kopf(4), "R-Nummer");

    EXPECT_EQ(GutscheinFinden(liste, "geburt", "", "Bemerkung", "Nummer", "  ", 0), 1);
    // The amount 25.00 is shown as 25,00.
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"GU-1", "01.05.2015", "25,00", "1"}}));

    // "Kürzel" searches Kuerzel, and the column under that title shows it.
    EXPECT_EQ(BehandlungFinden(liste, "mp", "", "Kürzel", "Dauer", "  ", 0), 1);
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"MP", "Maniküre", "30"}}));
    EXPECT_EQ(liste.Kopf(2), "Kürzel");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Familiensuche, BuchungenNurAusDemGewaehltenJahr) {
    ListGrid liste;
    // The year argument limits the hits. B-3 has the same text but is dated 2014, so it is left
    // out.
    EXPECT_EQ(BuchungFinden(liste, "peeling", "", "Buchungstext", "Belegnummer", "  ", 0, "2015"), 1);
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"B-1", "Kasse Peeling", "11,90"}}));
    // With OR both conditions stay inside the year.
    EXPECT_EQ(BuchungFinden(liste, "B-2", "kasse", "Belegnummer", "Buchungstext", "OR", 0, "2015"), 1);
    EXPECT_EQ(sichtbar(liste),
              (std::vector<V>{{"B-1", "Kasse Peeling", "11,90"}, {"B-2", "Büromaterial", "5,00"}}));
    EXPECT_EQ(BuchungFinden(liste, "peeling", "", "Buchungstext", "Belegnummer", "  ", 0, "2014"), 1);
    EXPECT_EQ(sichtbar(liste), (std::vector<V>{{"B-3", "Kasse Peeling", "11,90"}}));
    // Through SucheAusfuehren the year is passed as an extra argument. Field index 2 with
    // "PEELING" again finds only the 2015 booking.
    EXPECT_EQ(SucheAusfuehren(SuchFamilie::Buchung, {2, "PEELING", 0, 0, ""}, liste, "2015"), 1);
}

// Going to a hit yields the row's own key and, where the table has one, its address key. Articles
// and treatments give an address key of 0.
TEST_F(Familiensuche, GeheZuLiefertSatzUndAdresse) {
    struct Fall {
        SuchFamilie familie;
        SucheForm form;
        int id;
        int id_k;
    };
    const Fall faelle[] = {
        {SuchFamilie::Rechnung, {1, "RE-", 0, 0, ""}, 10, 1},
        {SuchFamilie::Mahnung, {0, "MA-2", 0, 0, ""}, 41, 2},
        {SuchFamilie::Gutschein, {0, "GU-1", 0, 0, ""}, 50, 1},
        {SuchFamilie::Artikel, {1, "nacht", 0, 0, ""}, 21, 0},
        {SuchFamilie::ArtikelAW, {1, "tages", 0, 0, ""}, 20, 0},
        {SuchFamilie::Behandlung, {1, "gesicht", 0, 0, ""}, 60, 0},
    };
    for (const Fall &f : faelle) {
        ListGrid liste;
        // Each form must find exactly one row before it is selected. The family's title labels any
        // failure.
        ASSERT_EQ(SucheAusfuehren(f.familie, f.form, liste), 1) << SucheDaten(f.familie).titel;
        liste.AuswahlSetzen(0);
        const SuchTreffer t = SucheGeheZu(f.familie, liste);
        EXPECT_EQ(t.id, f.id) << SucheDaten(f.familie).titel;
        EXPECT_EQ(t.id_k, f.id_k) << SucheDaten(f.familie).titel;
    }
}

TEST_F(Familiensuche, JedeFamilieMerktSichIhreSuche) {
    ListGrid liste;
    // The article search from the AW dialog writes only the Ar_AW_ fields. The plain article
    // fields stay empty, and reopening that form returns its own term.
    SucheAusfuehren(SuchFamilie::ArtikelAW, {3, "A-", 1, 2, "ignoriert"}, liste);
    EXPECT_EQ(finden.Ar_AW_Feld1, 3);
    EXPECT_EQ(finden.Ar_AW_Begriff1, "A-");
    EXPECT_TRUE(finden.Ar_Begriff1.empty());
    EXPECT_EQ(SucheOeffnen(SuchFamilie::ArtikelAW).Begriff1, "A-");

    // The treatment search stores its field index, connector and second term in the Be_ block.
    // With the fixture's data it finds only the manicure row.
    SucheAusfuehren(SuchFamilie::Behandlung, {2, "30", 2, 1, "Mani"}, liste);
    EXPECT_EQ(liste.Zeilen(), 1);
    EXPECT_EQ(finden.Be_Feld1, 2);
    EXPECT_EQ(finden.Be_Verk, 2);
    EXPECT_EQ(finden.Be_Begriff2, "Mani");

    // The vouchers have no place in the file; their search is kept while the program runs.
    const std::string vorher = FindenKodieren(finden);
    SucheAusfuehren(SuchFamilie::Gutschein, {4, "Geb", 0, 1, ""}, liste);
    EXPECT_EQ(FindenKodieren(finden), vorher);
    EXPECT_EQ(SucheOeffnen(SuchFamilie::Gutschein).Feld1, 4);
    EXPECT_EQ(SucheOeffnen(SuchFamilie::Gutschein).Begriff1, "Geb");
}

} // namespace
} // namespace lumora
