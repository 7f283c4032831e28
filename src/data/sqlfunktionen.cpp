/*
 * Provides the text and number helpers that this program's SQL statements and triggers call, and
 * registers them as SQL functions on a connection. Each scalar wrapper first cuts its arguments to
 * a bounded UTF-8 working copy, calls the plain C++ helper and hands the result back as a
 * transient text. ZEPNULLZU1 reads the numbering templates that NummernkreiseSetzen installs in
 * shared static state. SUM_BESTAND keeps a running cash balance across the rows of one group.
 */
#include "data/sqlfunktionen.h"

#include "base/kodierung.h"
#include "base/programm.h"
#include "base/textformen.h"

#include <sqlite3.h>

namespace lumora {

namespace {

// Most arguments are cut to 511 bytes; ZEPLIKE and the booking kind of SUM_BESTAND get 2047.
constexpr std::size_t kArbeitskopie = 511;
constexpr std::size_t kArbeitskopieLang = 2047;

// The text value of an argument cut to the working-copy length; NULL reads as empty text.
std::string argument(sqlite3_value* wert, std::size_t grenze) {
    const auto* t = sqlite3_value_text(wert);
    if (!t)
        return {};
    return Utf8Kuerzen(reinterpret_cast<const char*>(t), grenze);
}


// The integer after the first '-', "0" without one.
int zahlNachStrich(const std::string& text) {
    auto pos = text.find('-');
    if (pos == std::string::npos)
        return 0;
    return AtoI(std::string_view(text).substr(pos + 1));
}

void ergebnisText(sqlite3_context* ctx, const std::string& text) {
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void likeFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, ZepLike(argument(argv[0], kArbeitskopieLang), argument(argv[1], kArbeitskopieLang)));
}

void sifirlaFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ergebnisText(ctx, ZepNulling(argument(argv[0], kArbeitskopie), argument(argv[1], kArbeitskopie)));
}

// argument() reads NULL and empty text alike, so the NULL test is made here: a NULL last number
// passes nullptr and numbering starts at 1.
void nullZu1Func(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool istNull = sqlite3_value_type(argv[0]) == SQLITE_NULL;
    const std::string letzte = argument(argv[0], kArbeitskopie);
    ergebnisText(ctx, ZepNullZu1(istNull ? nullptr : &letzte, argument(argv[1], kArbeitskopie)));
}

void strchrFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ergebnisText(ctx, ZepStrChr(argument(argv[0], kArbeitskopie)));
}

void nurNrFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ergebnisText(ctx, NummerZuNurNr(argument(argv[0], kArbeitskopie)));
}

// An unknown kind yields SQL NULL, so the tblRechnung insert trigger's comparison VorgangsArt =
// NULL updates no tblVorgangsMaxNr row.
void artKurzenFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string kurz = ArtKurzen(argument(argv[0], kArbeitskopie));
    if (kurz.empty())
        sqlite3_result_null(ctx);
    else
        ergebnisText(ctx, kurz);
}

// Besides returning its argument unchanged, this stores it in MyProg.Rechnungsnr, so a query
// calling it leaves the last id it read there.
void vorgangsIdFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string id = argument(argv[0], kArbeitskopie);
    MyProg.Rechnungsnr = id;
    ergebnisText(ctx, id);
}

// sqlite3_aggregate_context zero-fills this block on its first allocation, so sum and cnt start at
// 0.
struct SumCtx {
    double sum;
    int cnt;
};

// The result depends on row order: Anfangsbestand replaces the sum, Einnahme and Einlage add,
// Ausgabe and Entnahme subtract. Rows (100, Anfangsbestand), (30, Einnahme), (20, Ausgabe) give
// 110. NULL amounts are skipped.
void sumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 1)
        return;
    auto* p = static_cast<SumCtx*>(sqlite3_aggregate_context(ctx, sizeof(SumCtx)));
    if (!p || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const double betrag = sqlite3_value_double(argv[0]);
    const std::string art = argc > 1 ? argument(argv[1], kArbeitskopieLang) : std::string();
    if (Enthaelt(art, "Anfangsbestand"))
        p->sum = betrag;
    if (Enthaelt(art, "Einnahme") || Enthaelt(art, "Einlage"))
        p->sum += betrag;
    if (Enthaelt(art, "Ausgabe") || Enthaelt(art, "Entnahme"))
        p->sum -= betrag;
    p->cnt += 1;
}

// With no rows the context was never allocated, so the request with size 0 returns null and the
// result is 0.0.
void sumFinal(sqlite3_context* ctx) {
    auto* p = static_cast<SumCtx*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, p ? p->sum : 0.0);
}

} // namespace

// Case-insensitive substring test; an empty pattern matches every text because find("") returns 0.
int ZepLike(const std::string& text, const std::string& muster) {
    std::string t = text, m = muster;
    ZEP_tolower(t);
    ZEP_tolower(m);
    return t.find(m) != std::string::npos ? 1 : 0;
}

// The width comes from the second argument: ZEPNULLING('42','5') gives "00042".
std::string ZepNulling(const std::string& nummer, const std::string& breite) {
    return Format("%0*i", AtoI(breite), AtoI(nummer));
}

namespace {
NummernkreisVorlage& nummernkreise() {
    static NummernkreisVorlage vorlage;
    return vorlage;
}
} // namespace

void NummernkreiseSetzen(NummernkreisVorlage vorlage) { nummernkreise() = std::move(vorlage); }

// The width is the character count of the template for the short kind. With a 4-character
// template, last "41" gives "0042", and a last number of NULL or "0" gives "0001". Without a
// template the width is 0 and "42" stays "42".
std::string ZepNullZu1(const std::string* letzte, const std::string& art) {
    const std::string kurz = ArtKurzen(art);
    const std::string vorlage = !kurz.empty() && nummernkreise() ? nummernkreise()(kurz) : std::string();
    const int breite = static_cast<int>(Utf8Laenge(vorlage));
    int wert = 1;
    if (letzte && AtoI(*letzte) != 0)
        wert = AtoI(*letzte) + 1;
    return Format("%0*i", breite, wert);
}

std::string ZepStrChr(const std::string& text) { return Format("%i", zahlNachStrich(text)); }

std::string NummerZuNurNr(const std::string& text) {
    if (text.size() <= 2)
        return {};
    // The running number follows the last '-': a prefix may carry dashes of its own
    // ("RE-2026-0042" is number 42).
    const auto pos = text.rfind('-');
    if (pos == std::string::npos)
        return "0";
    return Format("%i", AtoI(std::string_view(text).substr(pos + 1)));
}

// The checks run in order, and a later match overwrites an earlier one. "Gutschrift zur Rechnung"
// therefore becomes "Gutschrift".
std::string ArtKurzen(const std::string& art) {
    std::string kurz;
    if (Enthaelt(art, "Rechnung"))
        kurz = "Rechnung";
    if (Enthaelt(art, "Angebot") || Enthaelt(art, "Kostenvoranschlag"))
        kurz = "Angebot";
    if (Enthaelt(art, "Auftragsbestätigung"))
        kurz = "Auftragsbestätigung";
    if (Enthaelt(art, "Lieferschein") || Enthaelt(art, "Rücklieferschein") || Enthaelt(art, "Preisanfrage"))
        kurz = "Lieferschein";
    if (Enthaelt(art, "Bestellung") || Enthaelt(art, "Warenzugang"))
        kurz = "Bestellung";
    if (Enthaelt(art, "Gutschrift"))
        kurz = "Gutschrift";
    return kurz;
}

// ZEPSTRCHR is declared with two arguments but reads only the first. SUM_BESTAND is registered as
// an aggregate with a step and a final function.
void RegisterSqlFunktionen(sqlite3* db) {
    sqlite3_create_function(db, "ZEPLIKE", 2, SQLITE_UTF8, nullptr, likeFunc, nullptr, nullptr);
    sqlite3_create_function(db, "ZEPNULLING", 2, SQLITE_UTF8, nullptr, sifirlaFunc, nullptr, nullptr);
    sqlite3_create_function(db, "ZEPNULLZU1", 2, SQLITE_UTF8, nullptr, nullZu1Func, nullptr, nullptr);
    sqlite3_create_function(db, "ZEPSTRCHR", 2, SQLITE_UTF8, nullptr, strchrFunc, nullptr, nullptr);
    sqlite3_create_function(db, "NZUNURNR", 1, SQLITE_UTF8, nullptr, nurNrFunc, nullptr, nullptr);
    sqlite3_create_function(db, "ARTKURZEN", 1, SQLITE_UTF8, nullptr, artKurzenFunc, nullptr, nullptr);
    sqlite3_create_function(db, "VORGANGSID", 1, SQLITE_UTF8, nullptr, vorgangsIdFunc, nullptr, nullptr);
    sqlite3_create_function(db, "SUM_BESTAND", 2, SQLITE_UTF8, nullptr, nullptr, sumStep, sumFinal);
}

} // namespace lumora
