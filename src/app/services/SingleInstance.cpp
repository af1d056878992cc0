#include "app/services/SingleInstance.h"

#include "platform/Identity.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace pw::app {

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
constexpr int kConnectTimeoutMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(QString key, QObject* parent) : QObject(parent), FKey(std::move(key)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultKey() {
    // Socket names are file names: a hash keeps any user name usable and short.
    const QByteArray user = QByteArray::fromStdString(CurrentUserIdentity());
    return QStringLiteral("Peakwright-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(16));
}

bool TSingleInstance::AskRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(FKey);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen() {
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains('\n') && FOnRaise) FOnRaise();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return FServer->listen(FKey);
}

bool TSingleInstance::AnotherInstanceRuns(std::function<void()> onRaise) {
    if (AskRunningInstance()) return true;
    FOnRaise = std::move(onRaise);
    if (Listen()) return false;
    // Two starts at once: the other one may have just begun to listen.
    if (AskRunningInstance()) return true;
    // A socket left behind by a program that crashed.
    QLocalServer::removeServer(FKey);
    delete FServer;
    Listen();
    return false;
}

} // namespace pw::app
