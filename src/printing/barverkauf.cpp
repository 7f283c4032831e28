/*
 * Reads and writes the cash-sale settings as one fixed-size binary record, and builds the receipt
 * lines of a document. kFelder lists the EINST_BV members in file order with their byte widths;
 * BarverkaufLesen and BarverkaufSchreiben walk it with a running offset and convert between the
 * file's CP1252 and UTF-8. The dialog functions wrap these with messages and defaults, and
 * BondruckerPruefen falls back to the file when the passed settings name no printer.
 */
#include "printing/barverkauf.h"

#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/summen.h"
#include "base/textformen.h"
#include "documents/vorgang.h"
#include "documents/vorgangsarten.h"
#include "settings/einstellungen.h"

#include <cstring>
#include <fstream>

namespace lumora {

const std::vector<std::string> BV_TERMINALS = {"Keine", "B+S Terminal"};

namespace {

struct Feld {
    std::string EINST_BV::*wert;
    std::size_t groesse;
};
// Order and widths are the file layout: 32 + 512 + 128 + 128 + 128 + 4 = 932 = BARVERKAUF_GROESSE;
// changing one width shifts every later field.
const Feld kFelder[] = {{&EINST_BV::ID_K, 32},         {&EINST_BV::Kunde, 512},    {&EINST_BV::Mitarbeiter, 128},
                        {&EINST_BV::Drucker, 128},     {&EINST_BV::Terminal, 128}, {&EINST_BV::Anzahl, 4}};

} // namespace

std::optional<EINST_BV> BarverkaufLesen(const std::string& datei) {
    std::ifstream f(datei, std::ios::binary);
    std::string roh(BARVERKAUF_GROESSE, '\0');
    // A file shorter than the record fails the read, so no partly filled record is returned.
    if (!f || !f.read(roh.data(), static_cast<std::streamsize>(roh.size())))
        return std::nullopt;
    EINST_BV e;
    std::size_t pos = 0;
    for (const Feld& feld : kFelder) {
        const char* anfang = roh.data() + pos;
        // strnlen stops at the first zero byte or at the field's width, so a field filled to its
        // end without a terminator stays within its own bytes.
        e.*feld.wert = Cp1252ZuUtf8(std::string(anfang, strnlen(anfang, feld.groesse)));
        pos += feld.groesse;
    }
    return e;
}

bool BarverkaufSchreiben(const EINST_BV& e, const std::string& datei) {
    // The zero-filled buffer leaves the unused bytes of each field zero, which terminates shorter
    // texts.
    std::string roh(BARVERKAUF_GROESSE, '\0');
    std::size_t pos = 0;
    for (const Feld& feld : kFelder) {
        // Zero-terminated: at most size - 1 bytes of text.
        std::string text = Utf8ZuCp1252(e.*feld.wert);
        // Truncation counts CP1252 bytes after conversion; the 4-byte Anzahl field keeps at most
        // 3.
        if (text.size() > feld.groesse - 1)
            text.resize(feld.groesse - 1);
        std::memcpy(roh.data() + pos, text.data(), text.size());
        pos += feld.groesse;
    }
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    return f && f.write(roh.data(), static_cast<std::streamsize>(roh.size())) && f.flush();
}

EINST_BV BarverkaufEinstellungenOeffnen() {
    if (auto e = BarverkaufLesen())
        return *e;
    // Reading failed; the message only appears when the file opens, e.g. when it is shorter than
    // the record.
    std::ifstream probe(BARVERKAUF_DATEI, std::ios::binary);
    // A missing file is a first start, not an error.
    if (probe)
        ZEPMBox("Die Datei für die Einstellungen des Barverkaufes konnte nicht geöffnet werden!", MB_FEHLER);
    EINST_BV e;
    // Defaults of a first start: the first terminal choice and one copy.
    e.Terminal = "Keine";
    e.Anzahl = "1";
    return e;
}

bool BarverkaufEinstellungenSpeichern(const EINST_BV& e) {
    if (BarverkaufSchreiben(e))
        return true;
    ZEPMBox("Die Datei für die Einstellungen des Bondruckers kontte nicht geöffnet werden!", MB_FEHLER);
    return false;
}

int BonAnzahl(const EINST_BV& e) {
    // "0" or "-2" give 1.
    const int n = AtoI(e.Anzahl);
    return n > 0 ? n : 1;
}

std::optional<EINST_BV> BondruckerPruefen(EINST_BV e) {
    // Fewer than 3 characters counts as no printer; only then is the file read again, and it
    // replaces the passed settings whole.
    if (Utf8Laenge(e.Drucker) < 3)
        if (auto gelesen = BarverkaufLesen())
            e = *gelesen;
    if (Utf8Laenge(e.Drucker) < 3) {
        ZEPMBox("Der Bondrucker wurde nicht gewählt!\nBitte wählen Sie im Modul Barverkauf den Bondrucker aus!",
                MB_FEHLER);
        return std::nullopt;
    }
    return e;
}

std::vector<BonZeile> BonZeilen(int id_r) {
    std::vector<BonZeile> z;
    const auto v = VorgangLaden(id_r);
    // A document that cannot be loaded gives no lines at all.
    if (!v)
        return z;
    z.push_back({Einstellungen.Firma, "", true});
    z.push_back({Einstellungen.Strasse, ""});
    z.push_back({Format("%s %s", Einstellungen.PLZ.c_str(), Einstellungen.Ort.c_str()), ""});
    if (!Einstellungen.Tel.empty())
        z.push_back({Format("Tel.: %s", Einstellungen.Tel.c_str()), ""});
    z.push_back({"", ""});
    z.push_back({Format("%s %s", v->Art.c_str(), v->Nummer.c_str()), v->Datum, true});
    z.push_back({"", ""});
    for (const Position& p : v->positionen) {
        // Positions without a price add only their non-empty description; priced ones add two
        // lines, the description with the net total and then quantity, unit and price.
        if (!PreisPosition(p.Art)) {
            if (!p.Bezeichnung.empty())
                z.push_back({p.Bezeichnung, ""});
            continue;
        }
        z.push_back({p.Bezeichnung, p.GesamtNetto});
        z.push_back({Format("  %s %s x %s", p.Menge.c_str(), p.Einheit.c_str(), p.VK1.c_str()), ""});
    }
    z.push_back({"", ""});
    const auto betrag = [](const std::string& wert) { return DruckBetrag(AtoF(wert)); };
    z.push_back({"Netto", betrag(v->Netto)});
    // A tax line appears only when its amount rounds to a non-zero cent value.
    if (Cent(AtoF(v->MwSt1)) != 0)
        z.push_back({Format("MwSt. %s %%", BetragZuAnzeige(Einstellungen.MwSt1).c_str()),
                     betrag(v->MwSt1)});
    if (Cent(AtoF(v->MwSt2)) != 0)
        z.push_back({Format("MwSt. %s %%", BetragZuAnzeige(Einstellungen.MwSt2).c_str()),
                     betrag(v->MwSt2)});
    const std::string waehrung = Einstellungen.Waehrung.empty() ? "EUR" : Einstellungen.Waehrung;
    z.push_back({Format("Summe %s", waehrung.c_str()), betrag(v->Brutto), true});
    z.push_back({Format("Zahlungsweise: %s", v->Zahlungsweise.c_str()), ""});
    z.push_back({"", ""});
    z.push_back({"Vielen Dank für Ihren Besuch!", ""});
    return z;
}

} // namespace lumora
