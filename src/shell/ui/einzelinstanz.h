// One running program per data directory: a second start hands over to the first and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace lumora {

class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    explicit EinzelInstanz(const QString& datenverzeichnis, QObject* parent = nullptr);
    // True when another program already runs on this data directory; it was asked to come to the
    // front.
    bool LaeuftSchon();
    // Starts listening for later starts.
    void Lauschen();

signals:
    void NachVorne();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace lumora
