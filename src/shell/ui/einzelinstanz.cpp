/*
 * Lets only one program run per data directory by turning the directory's canonical path into a
 * local-socket name, so two spellings of the same folder give the same name. A new start calls
 * LaeuftSchon first; if nothing answers, it calls Lauschen to take the name. Every later
 * connection then emits NachVorne.
 */
#include "shell/ui/einzelinstanz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace lumora {

EinzelInstanz::EinzelInstanz(const QString& datenverzeichnis, QObject* parent) : QObject(parent) {
    const QByteArray pfad = QDir(datenverzeichnis).canonicalPath().toUtf8();
    name_ = QStringLiteral("lumora-") +
            QString::fromLatin1(QCryptographicHash::hash(pfad, QCryptographicHash::Sha1).toHex().left(16));
}

bool EinzelInstanz::LaeuftSchon() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    // If no server answers within half a second, no other program is taken to be running.
    if (!socket.waitForConnected(500))
        return false;
    socket.write("zeigen\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void EinzelInstanz::Lauschen() {
    server_ = new QLocalServer(this);
    // A server left behind by a crashed run would block the name.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            emit NachVorne();
        }
    });
}

} // namespace lumora
