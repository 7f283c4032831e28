/*
 * Prints the open appointments of one staff member and day as a table spread over as many pages as
 * it needs. TermindruckBeginnen starts the job and stores the staff member and date in the
 * file-level auftrag, which PaintTermine reads on every call, so the job must be started before
 * any page is painted. Each call to PaintTermine fetches the appointments again and measures every
 * row to give it a page. It writes the last page index into drucken.SeiteTotal and then paints the
 * title, the table header, only the rows of page drucken.SeiteCur, and the footer.
 */
#include "printing/termindruck.h"

#include "appointments/termin.h"
#include "base/datum.h"
#include "base/textformen.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"

#include <algorithm>
#include <vector>

namespace lumora {

namespace {

// Carries the staff member and date from TermindruckBeginnen to every later PaintTermine call.
struct Auftrag {
    std::string mitarbeiter, datum;
};
Auftrag auftrag;

constexpr int RAND = 80;
constexpr int OBEN = 80;
constexpr int TABELLE = 230;    // top of the table header
constexpr int UNTEN = 1380;     // rows end above this
constexpr int FUSS = 1410;      // footer line
constexpr int ABSTAND = 8;      // space above and below a row's text

Schrift schrift(int hoehe, int gewicht = 400) {
    Schrift s;
    s.name = "Arial";
    s.hoehe = hoehe;
    s.gewicht = gewicht;
    return s;
}

struct Spalte {
    const char* kopf;
    int links, rechts;
};

// The columns between the margins: time, staff member, customer, treatments, comment.
std::vector<Spalte> spalten(const Rechteck& rc) {
    // The left edge is at least RAND and the right edge is fixed at 1050 - RAND = 970. Example
    // with rc.left 0: l=80 and b=890, giving x1=213, x2=382, x3=560 and x4=809, which leaves 161
    // units for the comment.
    const int l = std::max(rc.left, RAND), r = 1050 - RAND;
    const int b = r - l;
    const int x1 = l + b * 15 / 100, x2 = x1 + b * 19 / 100, x3 = x2 + b * 20 / 100, x4 = x3 + b * 28 / 100;
    return {{"Zeit", l, x1}, {"Mitarbeiter", x1, x2}, {"Kunde", x2, x3}, {"Behandlungen", x3, x4},
            {"Kommentar", x4, r}};
}

std::vector<std::string> zellen(const TerminForm& t) {
    std::string bemerkung = t.Bemerkung;
    StrReplace(bemerkung, "\r\n", "\n");
    // The subject usually starts with the line break of the first treatment taken.
    while (!bemerkung.empty() && bemerkung.front() == '\n')
        bemerkung.erase(0, 1);
    std::string kommentar = t.Kommentar;
    StrReplace(kommentar, "\r\n", "\n");
    return {t.Termin_vom + " - " + t.Termin_bis, t.Mitarbeiter, t.Kundenname, bemerkung, kommentar};
}

// The row height is the tallest wrapped cell, measured in its column inset by 4 on each side and
// at least the current font height, plus ABSTAND above and below. The 10000-unit box height keeps
// the measurement from being cut off.
int zeilenHoehe(Canvas& c, const std::vector<Spalte>& sp, const std::vector<std::string>& texte) {
    int h = c.AktuelleSchrift().hoehe;
    for (std::size_t k = 0; k < sp.size(); ++k) {
        if (texte[k].empty())
            continue;
        const Rechteck box{sp[k].links + 4, 0, sp[k].rechts - 4, 10000};
        h = std::max(h, c.TextMessen(box, texte[k], TEXT_UMBRUCH).Hoehe());
    }
    return h + 2 * ABSTAND;
}

} // namespace

void TermindruckBeginnen(const std::string& mitarbeiter, const std::string& datum) {
    DruckauftragBeginnen(DRUCK_TERMINE, -1, -1, "Termine");
    auftrag = {mitarbeiter, datum};
}

int PaintTermine(Canvas& c, Rechteck rc) {
    const auto sp = spalten(rc);
    const auto termine = OffeneTermine(auftrag.mitarbeiter, auftrag.datum);

    // Rows are measured first: each page takes the rows that fit between the header and the footer.
    c.SchriftSetzen(schrift(16));
    std::vector<int> hoehen, seiteVon;
    // Rows start below the header row, at 230 + 16 + 2·8 = 262.
    int y = TABELLE + 16 + 2 * ABSTAND, seite = 0;
    for (const auto& t : termine) {
        const int h = zeilenHoehe(c, sp, zellen(t));
        // A new page starts only when the page already holds a row. A row taller than the free
        // space therefore stays on a page of its own instead of leaving an empty page before it.
        if (y + h > UNTEN && y > TABELLE + 16 + 2 * ABSTAND) {
            ++seite;
            y = TABELLE + 16 + 2 * ABSTAND;
        }
        hoehen.push_back(h);
        seiteVon.push_back(seite);
        y += h;
    }
    // SeiteTotal is the zero-based index of the last page, and the footer adds 1 to it.
    drucken.SeiteTotal = seite;
    drucken.SeitenZahlberechnet = 1;

    const int l = sp.front().links, r = sp.back().rechts;
    c.SchriftSetzen(schrift(36, 700));
    c.Text({l, OBEN, r, OBEN + 40}, "Offene Termine", TEXT_LINKS | TEXT_EINZEILIG);
    c.SchriftSetzen(schrift(18));
    if (!Einstellungen.Firma.empty())
        c.Text({l, OBEN + 10, r, OBEN + 40}, Einstellungen.Firma, TEXT_RECHTS | TEXT_EINZEILIG);
    c.Text({l, OBEN + 60, r, OBEN + 80}, TerminTagesKopf(auftrag.datum), TEXT_LINKS | TEXT_EINZEILIG);
    c.Text({l, OBEN + 90, r, OBEN + 110}, "Mitarbeiter: " + auftrag.mitarbeiter, TEXT_LINKS | TEXT_EINZEILIG);

    c.SchriftSetzen(schrift(16, 700));
    for (const auto& s : sp)
        c.Text({s.links + 4, TABELLE + ABSTAND, s.rechts - 4, TABELLE + ABSTAND + 16}, s.kopf,
               TEXT_LINKS | TEXT_EINZEILIG);
    y = TABELLE + 16 + 2 * ABSTAND;
    c.Linie(l, y, r, y, 2);

    c.SchriftSetzen(schrift(16));
    // With no appointments seiteVon stays empty and only this message and a single page are
    // printed.
    if (termine.empty())
        c.Text({l + 4, y + ABSTAND, r, y + ABSTAND + 16}, "Keine offenen Termine.", TEXT_LINKS | TEXT_EINZEILIG);
    for (std::size_t i = 0; i < termine.size(); ++i) {
        // y grows only for rows of the current page, so each page starts its rows directly under
        // the header line.
        if (seiteVon[i] != drucken.SeiteCur)
            continue;
        const auto texte = zellen(termine[i]);
        for (std::size_t k = 0; k < sp.size(); ++k)
            if (!texte[k].empty())
                c.Text({sp[k].links + 4, y + ABSTAND, sp[k].rechts - 4, y + hoehen[i] - ABSTAND}, texte[k],
                       TEXT_UMBRUCH);
        y += hoehen[i];
        c.Linie(l, y, r, y, 1);
    }

    c.SchriftSetzen(schrift(14));
    c.Linie(l, FUSS, r, FUSS, 1);
    c.Text({l, FUSS + 8, r, FUSS + 24}, "Gedruckt am " + HeuteText(), TEXT_LINKS | TEXT_EINZEILIG);
    // With SeiteCur 0 and SeiteTotal 2 this prints "Seite 1 von 3".
    c.Text({l, FUSS + 8, r, FUSS + 24}, Format("Seite %i von %i", drucken.SeiteCur + 1, drucken.SeiteTotal + 1),
           TEXT_RECHTS | TEXT_EINZEILIG);
    return 1;
}

void TermindruckAnmelden() { SeitenroutineSetzen(DRUCK_TERMINE, PaintTermine); }

} // namespace lumora
