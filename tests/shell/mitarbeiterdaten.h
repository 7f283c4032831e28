// Staff rows for the login tests; the staff window that writes them comes later.
#pragma once

#include "data/datenbank.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lumora::test {

// The right columns of a staff row in stored order.
inline const char* const kRechteSpalten[] = {
    "Berecht_KV",     "Berecht_KV_New",     "Berecht_KV_Chang",    "Berecht_KV_Del",  "Berecht_AV",
    "Berecht_AV_New", "Berecht_AV_Chang",   "Berecht_AV_Del",      "Berecht_OP",      "Berecht_Termine",
    "Berecht_Auswertung", "Berecht_Self",   "Berecht_Mitarbeiter", "Berecht_MA_New",  "Berecht_MA_Chang",
    "Berecht_MA_Del"};

// Inserts a staff member with every right "1" except those given in abweichend. The stored
// password goes in as bytes, as old data files hold it.
inline void MitarbeiterAnlegen(int id, const std::string& name, const std::string& gespeichert,
                               const std::string& gesperrt = "0",
                               const std::map<std::string, std::string>& abweichend = {}) {
    std::string spalten = "ID_MA,Name,Zugang_sperren,Password,Password2";
    std::string werte = "?,?,?,?,?";
    for (const char* s : kRechteSpalten) {
        spalten += std::string(",") + s;
        werte += ",?";
    }
    Anweisung a(dBase, "INSERT INTO tblMitarbeiter (" + spalten + ") VALUES (" + werte + ");");
    ASSERT_TRUE(a.Gueltig());
    a.Binde(1, std::to_string(id)).Binde(2, name).Binde(3, gesperrt).Binde(4, gespeichert).Binde(5, gespeichert);
    int i = 6;
    for (const char* s : kRechteSpalten) {
        const auto it = abweichend.find(s);
        a.Binde(i++, it == abweichend.end() ? "1" : it->second);
    }
    ASSERT_EQ(a.Schritt(), SQLITE_DONE);
}

} // namespace lumora::test
