// The pictures the program brings along for its printouts (the voucher backgrounds), written into
// the data directory when they are missing there, so they can be replaced by the user's own.
#pragma once

namespace lumora {

// Writes "gutschein1.bmp" and "gutschein2.bmp" into the working directory (the data directory)
// from the program's resources, each only when no file of that name exists. Returns the number
// written.
int VorlagebilderAnlegen();

} // namespace lumora
