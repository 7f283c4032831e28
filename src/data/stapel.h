// Long imports and updates written in transactions of a fixed number of rows, so a file of
// 100 000 rows neither holds the write lock for its whole length nor pays a commit per row.
#pragma once

#include "data/datenbank.h"

#include <memory>

namespace lumora {

// The rows of one import per transaction.
constexpr int STAPEL_ZEILEN = 5000;

// Writes rows in BEGIN IMMEDIATE transactions of `groesse` rows each: Bereit opens the next
// transaction before a row when none is open, Zeile commits it once it holds `groesse` rows, Ende
// commits the rest. A batch not committed is rolled back when the object goes (or by Verwerfen),
// so a failure or a cancel leaves only whole batches written. Failures of BEGIN and COMMIT were
// reported by the statement wrappers.
class StapelTransaktion {
  public:
    explicit StapelTransaktion(sqlite3* db, int groesse = STAPEL_ZEILEN)
        : db_(db), groesse_(groesse > 0 ? groesse : 1) {}

    // Call before the statements of a row. Returns false when the transaction could not begin.
    bool Bereit();
    // One row was written; commits the batch when it is full (vorCommit runs just before).
    // Returns false when that commit failed.
    template <class VorCommit> bool Zeile(VorCommit&& vorCommit) {
        if (++imStapel_ < groesse_)
            return true;
        vorCommit();
        return Abschliessen();
    }
    bool Zeile() {
        return Zeile([] {});
    }
    // Commits the rows of the open batch, if any. Returns false when the commit failed.
    bool Ende() { return !t_ || Abschliessen(); }
    // Rolls the open batch back at once (after a failure or a cancel).
    void Verwerfen() {
        t_.reset();
        imStapel_ = 0;
    }
    // Rows of the committed batches.
    long long Geschrieben() const { return geschrieben_; }
    // Rows written in the open batch, not yet committed (0 right after a commit).
    int ImStapel() const { return imStapel_; }

  private:
    bool Abschliessen();

    sqlite3* db_;
    int groesse_;
    int imStapel_ = 0;
    long long geschrieben_ = 0;
    std::unique_ptr<Transaktion> t_;
};

} // namespace lumora
