/*
 * Opens each batch transaction lazily before its first row; a successful commit moves the batch's
 * row count into the committed total.
 */
#include "data/stapel.h"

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

} // namespace lumora
