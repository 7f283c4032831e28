/*
 * Imports articles from a manufacturer file that OpenHerstellerFile has loaded into a ListGrid,
 * updates purchase and sale prices by order number from such a file, and recomputes VK1..VK3 of a
 * calculation group. The field lists pair each offered label with a member of ArtikelImportSpalten
 * or ArtikelPreisSpalten, whose values are grid column indexes, with -1 meaning not assigned. Both
 * file paths check the columns and rights first. They then write row by row through one prepared
 * statement inside a StapelTransaktion on dBase, offering to cancel only between batches. The
 * caller learns through ImportErgebnis how many rows were written and whether the run finished.
 */
#include "articles/artikelimport.h"

#include "articles/artikel.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/rechte.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/stapel.h"
#include "settings/einstellungen.h"

#include <sqlite3.h>

namespace lumora {

const char* const ARTIKEL_IMPORT_OHNE_NUMMER =
    "Bitte geben Sie die Spalte ein, in der sich die Artikelnummer der Artikel befinden!";
const char* const ARTIKEL_IMPORT_OHNE_VK1 = "Bitte geben Sie die Spalte ein, in der sich die VK1's der Artikel befinden!";
const char* const ARTIKEL_IMPORT_OHNE_BESTELLNUMMER =
    "Bitte geben Sie die Spalte ein, in der sich die Bestellnummer der Artikel befinden!";
const char* const ARTIKEL_IMPORT_LEER = "Bitte öffnen Sie zuerst die Hersteller-Datei.";
const char* const ARTIKEL_IMPORT_OHNE_AUSWAHL =
    "Bitte markieren Sie einen Artikel in der Liste, den Sie übernehmen wollen!";
const char* const ARTIKEL_IMPORT_FERTIG = "Die Daten wurden in die Datenbank gespeichert.";
const char* const ARTIKEL_PREISE_FERTIG = "Alle Ihre Artikelpreise konnten aktuallisiert werden.";
const char* const ARTIKEL_PREISE_SCHREIBEN =
    "Bitte warten Sie,\n jetzt wird die SQL-Tabelle im Arbeitsspeicher in die Datenbank geschrieben!";
const char* const KALK_GRUPPE_FERTIG = "Die Daten wurden erfolgreich aktualisiert.";

namespace {

const char* const kImportiert = "Die Daten wurden erfolgreich importiert.";

// An imported article is a net-priced stock article of kind Material; the file's fields are bound:
// ?1 number, ?2 description, ?3 manufacturer, ?4 purchase price, ?5 VAT rate, ?6 the VK1 price for
// all three levels, ?7 order number, ?8 the supplier's description.
const char* const kEinfuegen =
    "INSERT INTO tblArtikel (ID_A,Nummer,Gruppe,EANNr,Art,Bezeichnung,Info,Abb_Einheit,Einheit,Zub_Einheit,"
    "Hersteller,Lagerartikel,Bestandswarnung,Kundenrabatverbot,EK,VK_MwSt,MwSt,Kalk_Gruppe,VK1,VK2,VK3,Rabatt,"
    "Verkauft,Bestand,Min_Bestand,Lieferant,BestellNr,BestellBezeichnung,LagerNr,Lager_Ort,Aktionspreis,"
    "A_Aktiviert,A_Vom,A_Bis) VALUES (NULL,?1,'','','Material',?2,'','1.00','','1.00',?3,'1','1','0',?4,"
    "'zuzügl. MwSt. (Netto)',?5,'',?6,?6,?6,'0.00','0.00','0.00','0.00','',?7,?8,'','','','','','');";

// A column of -1 (field not assigned) gives an empty value; otherwise the cell text is passed
// through StrichZuAFZeichen before it is bound.
std::string zelle(const ListGrid& grid, int zeile, int spalte) {
    std::string wert(spalte >= 0 ? grid.Zelle(zeile, spalte) : std::string_view());
    return StrichZuAFZeichen(wert);
}

// A price of the file in the stored form ("%.2f" after the money rounding).
std::string preis(const ListGrid& grid, int zeile, int spalte) {
    // An unassigned column yields 0.0, so the article gets the price "0.00" rather than an empty
    // field.
    return GeldText(spalte >= 0 ? ImportPreis(grid.Zelle(zeile, spalte)) : 0.0);
}

// A grid without rows means no manufacturer file was read; the message is shown and the import
// stops.
bool leerPruefen(const ListGrid& grid) {
    if (grid.Zeilen() == 0) {
        ZEPMBox(ARTIKEL_IMPORT_LEER, MB_FEHLER);
        return false;
    }
    return true;
}

// Only the number and VK1 columns are required; the other columns may stay unassigned. Only the
// first failing check shows its message.
bool importPruefen(const ListGrid& grid, const ArtikelImportSpalten& spalten) {
    if (spalten.Artikelnummer < 0) {
        ZEPMBox(ARTIKEL_IMPORT_OHNE_NUMMER, MB_FEHLER);
        return false;
    }
    if (spalten.VK1 < 0) {
        ZEPMBox(ARTIKEL_IMPORT_OHNE_VK1, MB_FEHLER);
        return false;
    }
    return leerPruefen(grid);
}

void abbruchMelden(long long gesamt, long long geschrieben) {
    ZEPMBox(Format("Der Import wurde abgebrochen.\nVon %lli Datensätzen wurden %lli gespeichert, die übrigen nicht.",
                   gesamt, geschrieben),
            MB_FEHLER);
}

// Writes the grid rows erste .. letzte (inclusive).
ImportErgebnis artikelSchreiben(const ListGrid& grid, const ArtikelImportSpalten& s, int erste, int letzte,
                                const ImportFortschritt& fortschritt) {
    // Returned unchanged when the right to create articles is missing or the insert statement
    // cannot be prepared, so nothing is written.
    ImportErgebnis ergebnis;
    if (!BerechtigungPruefen(Fenster::Artikel, Aktion::Neu))
        return ergebnis;
    Anweisung einfuegen(dBase, kEinfuegen);
    if (!einfuegen.Gueltig())
        return ergebnis;
    // Every imported row gets the settings' first VAT rate, turned from the screen form into the
    // stored point form.
    std::string mwst = Einstellungen.MwSt1;
    KomaZuPunkt(mwst);
    BeginnWait();
    // Rows are inclusive, so erste 3 and letzte 7 give 5 rows.
    const long long gesamt = letzte - erste + 1;
    StapelTransaktion stapel(dBase);
    bool fehler = false;
    bool abgebrochen = false;
    for (int z = erste; !fehler && z <= letzte; ++z) {
        // A batch that cannot be opened ends the run as an error before anything is bound for this
        // row.
        if (!stapel.Bereit()) {
            fehler = true;
            break;
        }
        einfuegen.Zuruecksetzen();
        // The description column is bound twice, as the article's description (?2) and as the
        // supplier's description (?8).
        einfuegen.Binde(1, zelle(grid, z, s.Artikelnummer))
            .Binde(2, zelle(grid, z, s.Bezeichnung))
            .Binde(3, zelle(grid, z, s.Hersteller))
            .Binde(4, preis(grid, z, s.EK))
            .Binde(5, mwst)
            .Binde(6, preis(grid, z, s.VK1))
            .Binde(7, zelle(grid, z, s.Bestellnummer))
            .Binde(8, zelle(grid, z, s.Bezeichnung));
        // Either a failed insert or a failed batch step ends the loop as an error.
        if (einfuegen.Schritt() != SQLITE_DONE || !stapel.Zeile()) {
            fehler = true;
            break;
        }
        // n counts from 1, so the status line changes every IMPORT_MELDEN_ALLE rows and once more
        // on the last row.
        const long long n = z - erste + 1;
        if (n % IMPORT_MELDEN_ALLE == 0 || n == gesamt)
            StatusText(Format("Bitte warten Sie, jetzt wird der Datensatz :%lli importiert!", n));
        // Asked only between batches: the progress window lets the event loop run, and nothing
        // else may touch the connection while a batch is open.
        if (fortschritt && stapel.ImStapel() == 0 && n < gesamt && !fortschritt(n, gesamt)) {
            abgebrochen = true;
            break;
        }
    }
    // Ende runs only after a loop that ran through; a failed Ende makes the run incomplete.
    if (!fehler && !abgebrochen)
        fehler = !stapel.Ende();
    // The written count is taken before Verwerfen, which is called on every path, including
    // success.
    ergebnis.geschrieben = stapel.Geschrieben();
    ergebnis.vollstaendig = !fehler && !abgebrochen;
    stapel.Verwerfen();
    EndWait();
    // The progress callback gets a last call with n equal to gesamt on every outcome, including
    // errors and cancels.
    if (fortschritt)
        fortschritt(gesamt, gesamt);
    if (ergebnis.vollstaendig) {
        StatusText(kImportiert);
        ZEPMBox(ARTIKEL_IMPORT_FERTIG, MB_INFO);
    } else if (gesamt > 1) {
        abbruchMelden(gesamt, ergebnis.geschrieben);
    }
    return ergebnis;
}

} // namespace

// Built once. The order is the order in which the fields are offered, and each label maps to the
// member that receives the chosen column.
const std::vector<ImportAuswahl<ArtikelImportSpalten>>& ArtikelImportFelder() {
    using S = ArtikelImportSpalten;
    static const std::vector<ImportAuswahl<S>> felder = {
        {"Artikelnummer", &S::Artikelnummer}, {"Bezeichnung", &S::Bezeichnung}, {"Hersteller", &S::Hersteller},
        {"Bestellnummer", &S::Bestellnummer}, {"VK1-Preis", &S::VK1},           {"EK-Netto", &S::EK}};
    return felder;
}

const std::vector<ImportAuswahl<ArtikelPreisSpalten>>& ArtikelPreisFelder() {
    using S = ArtikelPreisSpalten;
    static const std::vector<ImportAuswahl<S>> felder = {
        {"Bestellnummer", &S::Bestellnummer}, {"VK1-Preis", &S::VK1}, {"EK-Netto", &S::EK}};
    return felder;
}

// Returns ImportDateiLesen's result; the two texts are its progress and completion messages.
int OpenHerstellerFile(const std::string& pfad, ListGrid& grid) {
    return ImportDateiLesen(pfad, grid, "Bitte warten Sie, jetzt wird der Datensatz :%i eingelesen",
                            "Die Hersteller-Daten konnten vollständig gelesen werden.");
}

ImportErgebnis AlleArtikelUebernehmen(const ListGrid& grid, const ArtikelImportSpalten& spalten,
                                      const ImportFortschritt& fortschritt) {
    if (!importPruefen(grid, spalten))
        return {};
    // The whole grid, rows 0 to Zeilen()-1, with the caller's progress callback.
    return artikelSchreiben(grid, spalten, 0, grid.Zeilen() - 1, fortschritt);
}

ImportErgebnis EinzelArtikelUebernehmen(const ListGrid& grid, const ArtikelImportSpalten& spalten) {
    if (!importPruefen(grid, spalten))
        return {};
    // A negative selection means no row is marked. The single row is written without a progress
    // callback.
    const int zeile = grid.Auswahl();
    if (zeile < 0) {
        ZEPMBox(ARTIKEL_IMPORT_OHNE_AUSWAHL, MB_FEHLER);
        return {};
    }
    return artikelSchreiben(grid, spalten, zeile, zeile, {});
}

ImportErgebnis ArtikelPreiseAktuallisieren(const ListGrid& grid, const ArtikelPreisSpalten& s,
                                           const ImportFortschritt& fortschritt) {
    ImportErgebnis ergebnis;
    // The order number and VK1 columns are required; an unassigned EK column reads as 0.00, so
    // only VK1 is updated.
    if (s.Bestellnummer < 0) {
        ZEPMBox(ARTIKEL_IMPORT_OHNE_BESTELLNUMMER, MB_FEHLER);
        return ergebnis;
    }
    if (s.VK1 < 0) {
        ZEPMBox(ARTIKEL_IMPORT_OHNE_VK1, MB_FEHLER);
        return ergebnis;
    }
    // The empty-grid check comes before the rights check, so an empty grid shows only its own
    // message.
    if (!leerPruefen(grid) || !BerechtigungPruefen(Fenster::Artikel, Aktion::Aendern))
        return ergebnis;
    Anweisung nurEk(dBase, "UPDATE tblArtikel SET EK=?1 WHERE BestellNr ==?2;");
    Anweisung nurVk(dBase, "UPDATE tblArtikel SET VK1=?1 WHERE BestellNr ==?2;");
    Anweisung beide(dBase, "UPDATE tblArtikel SET EK=?1,VK1=?2 WHERE BestellNr ==?3;");
    if (!nurEk.Gueltig() || !nurVk.Gueltig() || !beide.Gueltig())
        return ergebnis;
    BeginnWait();
    const long long gesamt = grid.Zeilen();
    StapelTransaktion stapel(dBase);
    bool fehler = false;
    bool abgebrochen = false;
    long long ohneArtikel = 0;
    // Handed to stapel.Zeile and called again before the final Ende when rows are still pending,
    // so the wait text appears before the batch is written.
    const auto vorCommit = [] { StatusText(ARTIKEL_PREISE_SCHREIBEN); };
    for (int z = 0; !fehler && z < grid.Zeilen(); ++z) {
        if (!stapel.Bereit()) {
            fehler = true;
            break;
        }
        const std::string bestellNr = zelle(grid, z, s.Bestellnummer);
        // A row with an empty order number updates nothing but still counts toward n and the
        // batch.
        if (!bestellNr.empty()) {
            const std::string vk = preis(grid, z, s.VK1), ek = preis(grid, z, s.EK);
            // A price counts only when its cents are above zero, so "0.00" or an unassigned column
            // never overwrites a stored price. A row with neither price writes nothing.
            const bool mitVk = Cent(AtoF(vk)) > 0, mitEk = Cent(AtoF(ek)) > 0;
            Anweisung* a = mitVk && mitEk ? &beide : mitVk ? &nurVk : mitEk ? &nurEk : nullptr;
            if (a) {
                a->Zuruecksetzen();
                // Placeholders follow the statement order, EK before VK1. For example, nurVk binds
                // vk to ?1 and the order number to ?2, while beide binds ek ?1, vk ?2 and the
                // order number ?3.
                int i = 1;
                if (mitEk)
                    a->Binde(i++, ek);
                if (mitVk)
                    a->Binde(i++, vk);
                a->Binde(i, bestellNr);
                if (a->Schritt() != SQLITE_DONE) {
                    fehler = true;
                    break;
                }
                // No changed row means no article carries this order number; these are counted for
                // the final message. A number shared by several articles updates all of them.
                if (GeaenderteZeilen() == 0)
                    ++ohneArtikel;
            }
        }
        const long long n = z + 1;
        if (n % IMPORT_MELDEN_ALLE == 0 || n == gesamt)
            StatusText(Format("Bitte warten Sie, jetzt wird der Datensatz :%lli in die SQL-Tabelle geschrieben!", n));
        if (!stapel.Zeile(vorCommit)) {
            fehler = true;
            break;
        }
        if (fortschritt && stapel.ImStapel() == 0 && n < gesamt && !fortschritt(n, gesamt)) {
            abgebrochen = true;
            break;
        }
    }
    if (!fehler && !abgebrochen) {
        if (stapel.ImStapel() > 0)
            vorCommit();
        fehler = !stapel.Ende();
    }
    ergebnis.geschrieben = stapel.Geschrieben();
    ergebnis.vollstaendig = !fehler && !abgebrochen;
    stapel.Verwerfen();
    EndWait();
    if (fortschritt)
        fortschritt(gesamt, gesamt);
    if (ergebnis.vollstaendig) {
        std::string text = ARTIKEL_PREISE_FERTIG;
        if (ohneArtikel > 0)
            text += Format("\n%lli Bestellnummern der Datei gehören zu keinem Artikel.", ohneArtikel);
        ZEPMBox(text, MB_INFO);
    } else {
        // Unlike the article import, this message is shown for every incomplete run, even one with
        // a single row.
        ZEPMBox(Format("Die Aktualisierung wurde abgebrochen.\nVon %lli Zeilen der Datei wurden die Preise der ersten "
                       "%lli übernommen, die übrigen nicht.",
                       gesamt, ergebnis.geschrieben),
                MB_FEHLER);
    }
    return ergebnis;
}

// Returns the number of articles recomputed, or -1 when the rights, the query or a write fails.
int ArtikelPreiseAktuallisierenNachKalkGruppe(const std::string& gruppe) {
    if (!BerechtigungPruefen(Fenster::Artikel, Aktion::Aendern))
        return -1;
    OpenEinstellungFile(OPTIONEN_DATEI);
    Ergebnis e;
    // The group is quoted into the SQL text. The column order EK, ID_A, VK_MwSt, MwSt is what
    // Feld's indexes 0..3 below rely on.
    if (ZEP_sqlite_get_table(dBase,
                             Format("SELECT EK AS 'EK',ID_A AS 'ID_A',VK_MwSt AS 'VK_MwSt', MwSt AS 'MwSt' FROM "
                                    "tblArtikel WHERE Kalk_Gruppe =='%s';",
                                    Q(gruppe).c_str()),
                             e) != 0)
        return -1;
    BeginnWait();
    int geaendert = 0;
    {
        // All updates share one transaction; every failure returns -1 before Commit.
        Transaktion t(dBase);
        Anweisung aendern(dBase, "UPDATE tblArtikel SET VK1 =?1,VK2 = ?2, VK3 = ?3  WHERE ID_A ==?4;");
        if (!t.Offen() || !aendern.Gueltig()) {
            EndWait();
            return -1;
        }
        // Result rows are read from 1 to nrow.
        for (int r = 1; r <= e.nrow; ++r) {
            ArtikelForm f;
            f.EK = e.Feld(r, 0);
            f.VK_MwSt = e.Feld(r, 2);
            f.MwSt = e.Feld(r, 3);
            f.Kalk_Gruppe = gruppe;
            // Articles with an EK of zero or less keep their prices and are not counted.
            if (TextZahl(f.EK) <= 0)
                continue;
            BerechnedenVPreis(f);
            aendern.Zuruecksetzen();
            int i = 1;
            // BerechnedenVPreis gives screen-form prices with a decimal comma; each is converted
            // to the point form and bound to ?1..?3.
            for (std::string* vk : {&f.VK1, &f.VK2, &f.VK3})
                aendern.Binde(i++, KomaZuPunkt(*vk));
            aendern.Binde(4, e.Feld(r, 1));
            if (aendern.Schritt() != SQLITE_DONE) {
                EndWait();
                return -1;
            }
            // Counted only after a successful update; the count is returned after the success
            // message.
            ++geaendert;
        }
        if (t.Commit() != SQLITE_OK) {
            EndWait();
            return -1;
        }
    }
    EndWait();
    ZEPMBox(KALK_GRUPPE_FERTIG, MB_INFO);
    return geaendert;
}

int KalkGruppePreiseNeuBerechnen(const std::string& gruppe) {
    // Answering no returns 0, the same as a group with no priced articles.
    if (ZEPMBox(Format("Sollen die Verkaufspreise VK1 bis VK3 aller Artikel der %s jetzt aus ihrem Einkaufspreis "
                       "neu berechnet werden?\nDie bisherigen Verkaufspreise dieser Artikel werden dabei "
                       "überschrieben.",
                       gruppe.c_str()),
                MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    return ArtikelPreiseAktuallisierenNachKalkGruppe(gruppe);
}

} // namespace lumora
