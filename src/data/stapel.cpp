#include "data/stapel.h"

#include "base/meldung.h"

#include <sqlite3.h>

namespace lumora {

bool StapelTransaktion::Bereit() {
    if (!t_)
        t_ = std::make_unique<Transaktion>(db_);
    return t_->Offen();
}

bool StapelTransaktion::Abschliessen() {
    if (!t_ || !t_->Offen() || t_->Commit() != SQLITE_OK)
        return false;
    t_.reset();
    geschrieben_ += imStapel_;
    imStapel_ = 0;
    return true;
}

ImportErgebnis StapelweiseSchreiben(sqlite3* db, long long gesamt, const std::function<bool(long long n)>& zeile,
                                    const std::function<void(long long n)>& status,
                                    const ImportFortschritt& fortschritt, const std::function<void()>& vorCommit) {
    ImportErgebnis ergebnis;
    BeginnWait();
    StapelTransaktion stapel(db);
    const auto vor = [&vorCommit] {
        if (vorCommit)
            vorCommit();
    };
    bool fehler = false;
    bool abgebrochen = false;
    for (long long n = 1; n <= gesamt; ++n) {
        if (!stapel.Bereit() || !zeile(n) || !stapel.Zeile(vor)) {
            fehler = true;
            break;
        }
        if (status && (n % IMPORT_MELDEN_ALLE == 0 || n == gesamt))
            status(n);
        // Asked only between batches: the progress window lets the event loop run, and nothing
        // else may touch the connection while a batch is open.
        if (fortschritt && stapel.ImStapel() == 0 && n < gesamt && !fortschritt(n, gesamt)) {
            abgebrochen = true;
            break;
        }
    }
    if (!fehler && !abgebrochen) {
        if (stapel.ImStapel() > 0)
            vor();
        fehler = !stapel.Ende();
    }
    ergebnis.geschrieben = stapel.Geschrieben();
    ergebnis.vollstaendig = !fehler && !abgebrochen;
    stapel.Verwerfen();
    EndWait();
    if (fortschritt)
        fortschritt(gesamt, gesamt);
    return ergebnis;
}

} // namespace lumora
