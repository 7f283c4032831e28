#include "documents/vorgang.h"

#include "data/datenbank.h"
#include "base/textformen.h"

namespace lumora {

int DeleteRechnungRecord(int id_r) {
    for (const char* sql : {"DELETE FROM tblRechnung WHERE ID_R==%i;", "DELETE FROM tblPosition WHERE ID_R==%i;",
                            "UPDATE tblKassenbuch SET ID_Rechnung=' ' WHERE ID_Rechnung==%i;"}) {
        const int rc = ZEP_sqlite_exec(dBase, Format(sql, id_r));
        if (rc != 0)
            return rc;
    }
    return 0;
}

} // namespace lumora
