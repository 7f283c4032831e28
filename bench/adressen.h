// Realistic addresses for the benchmarks: German names, streets and towns of real lengths with
// umlauts and ß, phone numbers, e-mail, remarks of one to three sentences, dates.
#pragma once

#include <functional>
#include <string>

namespace lumora::bench {

// Writes n addresses into the open database (dBase) in one transaction; the same seed gives the
// same addresses.
void AdressenErzeugen(int n, unsigned seed = 20261212);

// Writes n addresses as another program exports them for the customer import: one line each,
// fields separated by ";", in the order number, group, title, letter salutation, surname, first
// name, street, postal code, town, phone, e-mail, birthday; UTF-8. The same seed gives the same
// file.
void AdressDateiSchreiben(const std::string& pfad, int n, unsigned seed = 20261213);

// Makes the data directory (temp directory / name) with n addresses the working directory and
// opens its "lumora.crm". The file is generated once and kept while its marker matches, so later
// runs start at once.
void AdressDatenbankOeffnen(const std::string& name, int n);

// Makes the data directory (temp directory / name) the working directory and opens its
// "lumora.crm". The file is kept while its marker equals kennung; otherwise the directory is
// made anew and erzeugen fills the open database, so later runs start at once.
void DatenbankEinmalAnlegen(const std::string& name, const std::string& kennung, const std::function<void()>& erzeugen);

} // namespace lumora::bench
