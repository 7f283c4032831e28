// The baseline of every list benchmark: the SQLite work of a fill and nothing more: prepare the
// statement, step every row, read every column as text, keep nothing.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumora::bench {

inline std::size_t BareSchritte(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const int spalten = sqlite3_column_count(stmt);
    std::size_t zeilen = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < spalten; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        ++zeilen;
    }
    sqlite3_finalize(stmt);
    return zeilen;
}

// A fixture step that must succeed: a benchmark over a half-built fixture measures nothing.
inline void Erwarten(int rc, int soll, const char* was) {
    if (rc != soll) {
        std::fprintf(stderr, "%s: SQLite-Code %d\n", was, rc);
        std::abort();
    }
}

} // namespace lumora::bench
