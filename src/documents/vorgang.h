// Sales documents: the parts the other modules need before the document editor exists.
#pragma once

namespace lumora {

// Deletes a document with its positions; its cash bookings stay, detached from it. Stock is not
// touched. Returns 0 on success, else SQLite's code (already reported).
int DeleteRechnungRecord(int id_r);

// Subscribes the document module to the customer module's notices: deleting an address deletes
// its documents with their positions. Called once at start.
void VorgangBeobachterAnmelden();

} // namespace lumora
