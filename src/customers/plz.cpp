#include "customers/plz.h"

#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "data/datenbank.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace lumora {

const char* const PLZ_NICHT_GEOEFFNET = "Die Datenbank %s ,konnte nicht geöffnet werden!\n ErrorCode : %i";

const char* const PLZ_QUELLEN =
    "Postleitzahlen und Orte: GeoNames (www.geonames.org), Lizenz CC BY 4.0,\n"
    "aufbereitet von zauberware/postal-codes-json-xml-csv.\n"
    "Telefonvorwahlen: Deutsche Telekom AG, telekom/phonenumber-normalizer,\n"
    "Lizenz Apache-2.0.";

namespace {

std::string gProgrammOrdner;

// A stored town or code may carry one leading blank; the form shows it without.
std::string ohneFuehrendesLeerzeichen(const std::string& s) {
    return !s.empty() && s.front() == ' ' ? s.substr(1) : s;
}

std::string getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A 5-digit code is German: only rows whose Staat ends in DE. Any other length takes the rows
// without a Staat.
std::string laenderMuster(const std::string& plz) {
    return plz.size() == 5 ? "%DE" : "";
}

// Telephone and fax of the form take the area code of the hit; a hit without an area code leaves
// what was typed.
void vorwahlSetzen(KundeForm& form, const Ergebnis& e, int zeile) {
    if (e.ncolumn <= PLZ_SPALTE_VORWAHL)
        return;
    const std::string vorwahl = getrimmt(e.Feld(zeile, PLZ_SPALTE_VORWAHL));
    if (vorwahl.empty())
        return;
    form.Telefon = Format("%s-", vorwahl.c_str());
    form.Fax = Format("%s-", vorwahl.c_str());
}

std::string ortVon(const Ergebnis& e, int zeile) {
    return e.ncolumn > PLZ_SPALTE_ORT ? ohneFuehrendesLeerzeichen(e.Feld(zeile, PLZ_SPALTE_ORT)) : std::string();
}

} // namespace

void PLZProgrammOrdnerSetzen(const std::string& ordner) { gProgrammOrdner = ordner; }

std::string PLZDateiSuchen() {
    std::error_code ec;
    if (fs::is_regular_file(PLZ_DATEI, ec))
        return PLZ_DATEI;
    if (!gProgrammOrdner.empty()) {
        const fs::path beimProgramm = fs::path(gProgrammOrdner) / PLZ_DATEI;
        if (fs::is_regular_file(beimProgramm, ec))
            return beimProgramm.string();
    }
    return {};
}

int OpenPLZDatabase(const std::string& pfad) {
    ZEP_sqlite_closePLZ();
    std::error_code ec;
    // Without the postal-code data there is nothing to look up, and nothing to report at every
    // start either.
    if (pfad.empty() || !fs::exists(pfad, ec))
        return 0;
    const int rc = PLZDatenbankOeffnen(pfad);
    if (rc != 0) {
        ZEPMBox(Format(PLZ_NICHT_GEOEFFNET, pfad.c_str(), rc), MB_FEHLER);
        return 0;
    }
    return 1;
}

int GetOrtdurchPLZ(KundeForm& form, std::vector<std::string>& orte, const std::string& plz) {
    const std::string code = getrimmt(plz);
    if (!dBasePLZ || code.empty())
        return 0;
    const std::string sql = Format("SELECT * FROM tblPLZ WHERE (PLZ=='%s' OR PLZ==' %s') AND Staat LIKE '%s';",
                                   Q(code).c_str(), Q(code).c_str(), laenderMuster(code).c_str());
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBasePLZ, sql, e) != 0 || e.nrow == 0)
        return 0;
    orte.clear();
    for (int r = 1; r <= e.nrow; ++r) {
        const std::string ort = ortVon(e, r);
        if (!ort.empty() && std::find(orte.begin(), orte.end(), ort) == orte.end())
            orte.push_back(ort);
    }
    form.Ort = ortVon(e, 1);
    vorwahlSetzen(form, e, 1);
    return e.nrow;
}

int GetVorwahldurchPLZundORT(KundeForm& form, const std::string& plz, const std::string& ort) {
    const std::string code = getrimmt(plz);
    const std::string stadt = ohneFuehrendesLeerzeichen(ort);
    if (!dBasePLZ || code.empty() || stadt.empty())
        return 0;
    const std::string sql =
        Format("SELECT * FROM tblPLZ WHERE (PLZ=='%s' OR PLZ==' %s') AND (Ort=='%s' OR Ort==' %s') AND Staat LIKE '%s';",
               Q(code).c_str(), Q(code).c_str(), Q(stadt).c_str(), Q(stadt).c_str(), laenderMuster(code).c_str());
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBasePLZ, sql, e) != 0 || e.nrow == 0)
        return 0;
    form.Ort = ortVon(e, 1);
    vorwahlSetzen(form, e, 1);
    return e.nrow;
}

// ---------------------------------------------------------------------------------------------
// Building "plz.db"

namespace {

// The columns of tblPLZ in stored order: the lookup reads the town (5th) and the area code (11th)
// by position.
const char* const kTabelle =
    "CREATE TABLE tblPLZ (PLZ VARCHAR, Staat VARCHAR, Bundesland VARCHAR, Kreis VARCHAR, Ort VARCHAR, "
    "Ortsteil VARCHAR, Kreisschluessel VARCHAR, Breite VARCHAR, Laenge VARCHAR, Land VARCHAR, Vorwahl VARCHAR);";

bool dateiLesen(const fs::path& pfad, std::string& inhalt) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream puffer;
    puffer << in.rdbuf();
    inhalt = puffer.str();
    return true;
}

// Comma-separated lines with fields in double quotes where they hold a comma (a doubled quote
// inside stands for one).
std::vector<std::vector<std::string>> csvLesen(const std::string& text) {
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::string> zeile;
    std::string feld;
    bool inAnfuehrung = false;
    auto zeileEnde = [&] {
        zeile.push_back(feld);
        feld.clear();
        if (!(zeile.size() == 1 && zeile[0].empty()))
            zeilen.push_back(std::move(zeile));
        zeile.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inAnfuehrung) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                feld += '"';
                ++i;
            } else if (c == '"') {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == '"') {
            inAnfuehrung = true;
        } else if (c == ',') {
            zeile.push_back(feld);
            feld.clear();
        } else if (c == '\n') {
            zeileEnde();
        } else if (c != '\r') {
            feld += c;
        }
    }
    if (!feld.empty() || !zeile.empty())
        zeileEnde();
    return zeilen;
}

void utf8Anhaengen(std::string& aus, unsigned cp) {
    if (cp < 0x80) {
        aus += static_cast<char>(cp);
    } else if (cp < 0x800) {
        aus += static_cast<char>(0xC0 | (cp >> 6));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        aus += static_cast<char>(0xE0 | (cp >> 12));
        aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The area-code list: a JSON object (possibly inside an array) of "code": "place label" pairs.
// Only string pairs are read; anything else is skipped.
std::vector<std::pair<std::string, std::string>> vorwahlenLesen(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> paare;
    std::vector<std::string> texte;
    std::size_t i = 0;
    auto zeichenkette = [&](std::string& aus) {
        ++i; // opening quote
        while (i < text.size() && text[i] != '"') {
            if (text[i] == '\\' && i + 1 < text.size()) {
                const char e = text[++i];
                switch (e) {
                case 'n': aus += '\n'; break;
                case 't': aus += '\t'; break;
                case 'u':
                    if (i + 4 < text.size()) {
                        utf8Anhaengen(aus, static_cast<unsigned>(std::stoul(text.substr(i + 1, 4), nullptr, 16)));
                        i += 4;
                    }
                    break;
                default: aus += e; break;
                }
            } else {
                aus += text[i];
            }
            ++i;
        }
        ++i; // closing quote
    };
    std::string schluessel;
    bool habeSchluessel = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            std::string s;
            zeichenkette(s);
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\n' || text[j] == '\r' || text[j] == '\t'))
                ++j;
            if (j < text.size() && text[j] == ':') {
                schluessel = s;
                habeSchluessel = true;
                i = j + 1;
            } else if (habeSchluessel) {
                paare.emplace_back(schluessel, s);
                habeSchluessel = false;
            }
        } else {
            if (c == ',' || c == '}')
                habeSchluessel = false;
            ++i;
        }
    }
    return paare;
}

std::vector<std::string> woerter(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream in(s);
    for (std::string t; in >> t;)
        w.push_back(t);
    return w;
}

std::string verbinden(const std::vector<std::string>& w, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n && i < w.size(); ++i)
        s += (i ? " " : "") + w[i];
    return s;
}

// A place label in a comparable form: brackets, slashes, hyphens and commas as blanks, "ß" as "ss",
// "Sankt" as "St.", ASCII letters in lower case, single blanks ("Storkow (Mark)" and "Storkow
// Mark", "Gießen" and "Giessen", "Castrop-Rauxel" and "Castrop Rauxel" compare equal).
std::string vergleichsform(const std::string& s) {
    std::string t;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\xC3' && i + 1 < s.size() && s[i + 1] == '\x9F') {
            t += "ss";
            ++i;
        } else {
            t += (c == '(' || c == ')' || c == '/' || c == '-' || c == ',') ? ' ' : c;
        }
    }
    auto w = woerter(t);
    for (auto& x : w) {
        if (x == "Sankt")
            x = "St.";
        for (auto& c : x)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    }
    return verbinden(w, w.size());
}

// A German row whose place is a firm or an office, not a town (large-customer postal codes): the
// source marks them with a numeric state code; a legal form in the place catches them too.
bool istGrosskunde(const std::string& staatCode, const std::string& ort) {
    if (!staatCode.empty() && std::all_of(staatCode.begin(), staatCode.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    static const std::set<std::string> rechtsformen = {"GmbH", "AG", "KG", "mbH", "e.V.", "eG", "OHG",
                                                       "SE",   "GbR", "KGaA", "e.", "Co.", "Co.KG"};
    for (const auto& w : woerter(ort)) {
        std::string x = w;
        while (!x.empty() && (x.back() == ',' || x.back() == ')'))
            x.pop_back();
        if (rechtsformen.count(x))
            return true;
    }
    return false;
}

struct Zeile {
    std::string plz, staat, bundesland, kreis, ort, ortsteil, kreisschluessel, breite, laenge, land, vorwahl;
};

// The rows of one country's list, with the town made from the place: the part before a comma
// ("Wien, Innere Stadt"), or the name of another place of the same district the place begins with
// ("Hamburg Altstadt" is in "Hamburg", "Bad Berleburg Hemschlar" in "Bad Berleburg"); the rest
// becomes Ortsteil. Kreis holds the source's community (the district in Germany, the
// municipality in Austria and Switzerland).
bool landLesen(const fs::path& datei, const std::string& staat, const std::string& land, bool deutsch,
               std::vector<Zeile>& aus, int& zeilen, int& grosskunden, std::string& fehler) {
    std::string text;
    if (!dateiLesen(datei, text)) {
        fehler = Format("Die Datei %s kann nicht gelesen werden.", datei.string().c_str());
        return false;
    }
    auto csv = csvLesen(text);
    if (csv.empty()) {
        fehler = Format("Die Datei %s ist leer.", datei.string().c_str());
        return false;
    }
    std::map<std::string, std::size_t> spalte;
    for (std::size_t k = 0; k < csv[0].size(); ++k)
        spalte[csv[0][k]] = k;
    for (const char* noetig : {"zipcode", "place"})
        if (!spalte.count(noetig)) {
            fehler = Format("Der Datei %s fehlt die Spalte %s.", datei.string().c_str(), noetig);
            return false;
        }
    auto feld = [&](const std::vector<std::string>& z, const char* name) -> std::string {
        auto it = spalte.find(name);
        return it != spalte.end() && it->second < z.size() ? getrimmt(z[it->second]) : std::string();
    };
    std::vector<const std::vector<std::string>*> behalten;
    std::unordered_map<std::string, std::unordered_set<std::string>> orteImKreis;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const auto& z = csv[i];
        const std::string plz = feld(z, "zipcode"), ort = feld(z, "place");
        if (plz.empty() || ort.empty())
            continue;
        if (deutsch && istGrosskunde(feld(z, "state_code"), ort)) {
            ++grosskunden;
            continue;
        }
        behalten.push_back(&z);
        orteImKreis[feld(z, "community_code")].insert(ort);
    }
    std::set<std::pair<std::string, std::string>> gesehen;
    const std::size_t erste = aus.size();
    for (const auto* z : behalten) {
        const std::string ort = feld(*z, "place"), schluessel = feld(*z, "community_code");
        const auto w = woerter(ort);
        std::string stadt = ort, teil;
        const auto& orte = orteImKreis[schluessel];
        // "Wien, Innere Stadt", "Klagenfurt,08.Bez.:Villacher Vorstadt": the town before the comma.
        if (const auto komma = ort.find(','); komma != std::string::npos && komma > 0) {
            stadt = getrimmt(ort.substr(0, komma));
            teil = getrimmt(ort.substr(komma + 1));
        }
        for (std::size_t n = w.size() - 1; teil.empty() && n >= 1; --n) {
            const std::string vorne = verbinden(w, n);
            if (orte.count(vorne)) {
                stadt = vorne;
                teil = verbinden(std::vector<std::string>(w.begin() + static_cast<long>(n), w.end()), w.size() - n);
                break;
            }
        }
        if (teil == stadt)
            teil.clear();
        const std::string plz = feld(*z, "zipcode");
        // One row per code and town: the districts of a town share it.
        if (!gesehen.insert({plz, stadt}).second)
            continue;
        aus.push_back({plz, staat, feld(*z, "state"), feld(*z, "community"), stadt, teil, schluessel,
                       feld(*z, "latitude"), feld(*z, "longitude"), land, ""});
        ++zeilen;
    }
    // Within a postal code the town that is its own municipality comes first ("St. Pölten" before
    // the villages of 3100), so the form shows it first.
    std::stable_sort(aus.begin() + static_cast<long>(erste), aus.end(), [](const Zeile& a, const Zeile& b) {
        if (a.plz != b.plz)
            return a.plz < b.plz;
        return (a.ort == a.kreis) > (b.ort == b.kreis);
    });
    return true;
}

struct Lage {
    double breite = 0, laenge = 0;
    bool bekannt = false;
};

Lage lageVon(const Zeile& z) {
    char* ende1 = nullptr;
    char* ende2 = nullptr;
    Lage o;
    o.breite = std::strtod(z.breite.c_str(), &ende1);
    o.laenge = std::strtod(z.laenge.c_str(), &ende2);
    o.bekannt = !z.breite.empty() && !z.laenge.empty() && *ende1 == 0 && *ende2 == 0;
    return o;
}

// Kilometres between two points (flat approximation, enough for tens of kilometres).
double abstandKm(const Lage& a, const Lage& b) {
    const double dy = (a.breite - b.breite) * 111.2;
    const double dx = (a.laenge - b.laenge) * 111.3 * std::cos((a.breite + b.breite) / 2 * 3.14159265358979 / 180);
    return std::sqrt(dx * dx + dy * dy);
}

// How far a place may lie from the middle of the places that carry an area code by name: a local
// exchange area is a few tens of kilometres wide, a place farther away only shares the name
// ("Langenfeld" in the Eifel is not "Langenfeld Rheinland").
constexpr double VORWAHL_UMKREIS_KM = 30;

// Area codes are listed by place label, not by postal code. A row takes the code whose label is
// its place or its town (also in comparable form); else the code of its first word, when the
// places of that name lie near; else the one label that begins with its town ("Hamm" is "Hamm
// Westfalen") among the labels no place of another town claimed by name ("Hamm Sieg" belongs to
// the Hamm (Sieg) in Rheinland-Pfalz).
// Of several such labels it takes the one whose addition names a region (an addition several
// labels share, as "Westfalen" or "am Main") rather than a district ("Hamm Uentrop"), and of
// several regions the one the row's state names ("Westfalen" in Nordrhein-Westfalen); two regions
// left ("Halle Saale", "Halle Westfalen" for the Halle in Sachsen-Anhalt) give no code. A postal
// code whose other rows found a code lends it to the rows that found none.
void vorwahlenZuordnen(std::vector<Zeile>& zeilen, const std::vector<std::pair<std::string, std::string>>& liste) {
    std::unordered_map<std::string, std::string> code;  // label -> area code
    std::unordered_map<std::string, std::string> label; // comparable form -> label
    std::unordered_map<std::string, std::set<std::string>> nachErstemWort;
    std::unordered_map<std::string, int> zusatz; // the addition after a label's first word, and how often
    // Of several codes with one label the shortest (the main exchange), then the lowest.
    auto besser = [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    for (const auto& [nummer, name] : liste) {
        const std::string vorwahl = "0" + nummer;
        auto it = code.find(name);
        if (it == code.end() || besser(vorwahl, it->second))
            code[name] = vorwahl;
        label.emplace(vergleichsform(name), name);
        const auto w = woerter(name);
        if (!w.empty())
            nachErstemWort[w[0]].insert(name);
        if (const auto blank = name.find(' '); blank != std::string::npos)
            ++zusatz[name.substr(blank + 1)];
    }
    auto direkt = [&](const Zeile& z) -> std::string {
        const std::string ganz = z.ortsteil.empty() ? z.ort : z.ort + " " + z.ortsteil;
        for (const auto& k : {ganz, z.ort})
            if (code.count(k))
                return k;
        for (const auto& k : {ganz, z.ort})
            if (auto it = label.find(vergleichsform(k)); it != label.end())
                return it->second;
        return {};
    };
    // Where the places lie that carry each code by name.
    std::vector<std::string> gefunden(zeilen.size());
    std::unordered_map<std::string, std::vector<Lage>> lagen; // area code -> positions
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].staat != "DE" || (gefunden[i] = direkt(zeilen[i])).empty())
            continue;
        if (const Lage o = lageVon(zeilen[i]); o.bekannt)
            lagen[code[gefunden[i]]].push_back(o);
    }
    // Whether a place may carry the code of this label by its first word: a place named after the
    // label lies near it, or none is known anywhere.
    auto nah = [&](const Zeile& z, const std::string& name) {
        const Lage o = lageVon(z);
        const auto it = lagen.find(code[name]);
        if (!o.bekannt || it == lagen.end())
            return true;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](const Lage& l) { return abstandKm(o, l) <= VORWAHL_UMKREIS_KM; });
    };
    // The towns whose places carry a label by name.
    std::unordered_map<std::string, std::set<std::string>> beansprucht;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (!gefunden[i].empty())
            beansprucht[gefunden[i]].insert(zeilen[i].ort);

    std::unordered_map<std::string, std::string> jePLZ;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Zeile& z = zeilen[i];
        if (z.staat != "DE")
            continue;
        std::string name = gefunden[i];
        const auto w = woerter(z.ort);
        if (name.empty() && !w.empty() && code.count(w[0]) && nah(z, w[0]))
            name = w[0];
        if (name.empty())
            if (auto it = nachErstemWort.find(w.empty() ? z.ort : w[0]); it != nachErstemWort.end()) {
                auto passt = [&](const std::string& l) {
                    if (l.rfind(z.ort + " ", 0) != 0)
                        return false;
                    const auto b = beansprucht.find(l);
                    return b == beansprucht.end() || b->second == std::set<std::string>{z.ort};
                };
                std::vector<std::string> frei;
                for (const auto& l : it->second)
                    if (passt(l))
                        frei.push_back(l);
                if (frei.size() > 1)
                    frei.erase(std::remove_if(frei.begin(), frei.end(),
                                              [&](const std::string& l) {
                                                  const auto n = zusatz.find(l.substr(z.ort.size() + 1));
                                                  return n == zusatz.end() || n->second < 3;
                                              }),
                               frei.end());
                if (frei.size() > 1) {
                    std::vector<std::string> imLand;
                    for (const auto& l : frei)
                        if (z.bundesland.find(l.substr(z.ort.size() + 1)) != std::string::npos)
                            imLand.push_back(l);
                    if (imLand.size() == 1)
                        frei = imLand;
                }
                if (frei.size() == 1)
                    name = frei[0];
            }
        if (!name.empty()) {
            z.vorwahl = code[name];
            jePLZ.emplace(z.plz, z.vorwahl);
        }
    }
    for (auto& z : zeilen)
        if (z.staat == "DE" && z.vorwahl.empty())
            if (auto it = jePLZ.find(z.plz); it != jePLZ.end())
                z.vorwahl = it->second;
}

} // namespace

PLZBauBericht PLZDatenbankBauen(const std::string& quelle, const std::string& ziel) {
    PLZBauBericht b;
    const fs::path ordner(quelle);
    std::vector<Zeile> zeilen;
    // Austrian and Swiss codes have four digits; the lookup finds those in the rows without a
    // Staat, so the country is named in Land.
    if (!landLesen(ordner / "zipcodes.de.csv", "DE", "Deutschland", true, zeilen, b.zeilenDE, b.grosskunden, b.fehler))
        return b;
    int keine = 0;
    for (const auto& [datei, land, zaehler] :
         {std::tuple{"zipcodes.at.csv", "Österreich", &b.zeilenAT}, std::tuple{"zipcodes.ch.csv", "Schweiz", &b.zeilenCH}}) {
        std::error_code ec;
        if (fs::exists(ordner / datei, ec) &&
            !landLesen(ordner / datei, "", land, false, zeilen, *zaehler, keine, b.fehler))
            return b;
    }
    std::string json;
    if (dateiLesen(ordner / "vorwahlen.de.json", json))
        vorwahlenZuordnen(zeilen, vorwahlenLesen(json));

    std::set<std::string> plz, mitVorwahl;
    for (const auto& z : zeilen)
        if (z.staat == "DE") {
            plz.insert(z.plz);
            if (!z.vorwahl.empty())
                mitVorwahl.insert(z.plz);
        }
    b.plzDE = static_cast<int>(plz.size());
    b.plzDEmitVorwahl = static_cast<int>(mitVorwahl.size());

    const std::string teil = ziel + ".teil";
    std::error_code ec;
    fs::remove(teil, ec);
    int rc = 0;
    {
        DatenbankDatei datei(teil);
        if (!datei.Db()) {
            b.fehler = Format("Die Datei %s kann nicht angelegt werden: %s", teil.c_str(), datei.Fehler().c_str());
            return b;
        }
        rc = DirektAusfuehren(datei.Db(), std::string(kTabelle) + "BEGIN;");
        if (rc == 0) {
            Anweisung einfuegen(datei.Db(), "INSERT INTO tblPLZ VALUES (?,?,?,?,?,?,?,?,?,?,?);");
            for (const auto& z : zeilen) {
                if (rc != 0 || !einfuegen.Gueltig()) {
                    rc = rc ? rc : 1;
                    break;
                }
                int k = 1;
                for (const std::string* w : {&z.plz, &z.staat, &z.bundesland, &z.kreis, &z.ort, &z.ortsteil,
                                             &z.kreisschluessel, &z.breite, &z.laenge, &z.land, &z.vorwahl})
                    einfuegen.Binde(k++, *w);
                rc = einfuegen.Schritt() == SQLITE_DONE ? 0 : 1;
                einfuegen.Zuruecksetzen();
            }
        }
        if (rc == 0)
            rc = DirektAusfuehren(datei.Db(), "COMMIT;CREATE INDEX idxPLZ ON tblPLZ (PLZ);");
    }
    // The half-written file goes once it is closed.
    if (rc != 0) {
        b.fehler = Format("Die Datei %s konnte nicht geschrieben werden (%i).", teil.c_str(), rc);
        fs::remove(teil, ec);
        return b;
    }
    fs::rename(teil, ziel, ec);
    if (ec) {
        b.fehler = Format("Die Datei %s kann nicht ersetzt werden: %s", ziel.c_str(), ec.message().c_str());
        fs::remove(teil, ec);
        return b;
    }
    b.ok = true;
    return b;
}

int PLZVerlassen(KundeForm& form, std::vector<std::string>& orte) {
    if ((!MyProg.Kunde.New && !MyProg.Kunde.Changed) || getrimmt(form.PLZ).empty())
        return 0;
    return GetOrtdurchPLZ(form, orte, form.PLZ);
}

int OrtGewaehlt(KundeForm& form) {
    if (form.PLZ.empty() || form.Ort.empty())
        return 0;
    return GetVorwahldurchPLZundORT(form, form.PLZ, form.Ort);
}

} // namespace lumora
