/*
 * Copies the voucher background pictures out of the program's embedded resources into the working
 * directory, skipping any that already exist, and returns how many it wrote.
 */
#include "printing/ui/vorlagebilder.h"

#include "printing/mahndruck.h"

#include <QFile>

// The resources of a static library are registered by hand, outside any namespace.
static void vorlageRessourceLaden() { Q_INIT_RESOURCE(vorlage); }

namespace lumora {

int VorlagebilderAnlegen() {
    // The resource has to be registered before any ":/" path below can be opened.
    vorlageRessourceLaden();
    int geschrieben = 0;
    for (const char *name : {GUTSCHEIN_BILD1, GUTSCHEIN_BILD2}) {
        const QString ziel = QString::fromUtf8(name);
        if (QFile::exists(ziel))
            continue;
        QFile quelle(QStringLiteral(":/daten-vorlage/") + ziel);
        QFile datei(ziel);
        // A picture whose resource or target cannot be opened is skipped and not counted.
        if (!quelle.open(QIODevice::ReadOnly) || !datei.open(QIODevice::WriteOnly))
            continue;
        const QByteArray bild = quelle.readAll();
        // Only a complete write is counted. A short write leaves the file in place, and since it
        // then exists it is not written again on the next call.
        if (datei.write(bild) == bild.size())
            ++geschrieben;
    }
    return geschrieben;
}

} // namespace lumora
