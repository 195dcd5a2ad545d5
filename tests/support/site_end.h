#pragma once

#include "link/frame_reader.h"

#include <QList>
#include <QTcpSocket>

#include <memory>

// The site's end of one connection: the frames the panel sent, cut by the
// link's own reader and kept, with the raw bytes as they arrived.
struct SiteEnd
{
    std::unique_ptr<QTcpSocket> socket;
    FrameReader reader;
    QList<QByteArray> payloads;
    QByteArray raw;

    explicit SiteEnd(QTcpSocket *accepted)
        : socket(accepted)
    {
        socket->setParent(nullptr);
        QObject::connect(&reader, &FrameReader::payloadReceived, [this](const QByteArray &payload) {
            payloads << payload;
        });
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [this] {
            const QByteArray piece = socket->readAll();
            raw += piece;
            reader.feed(piece);
        });
    }
    SiteEnd(const SiteEnd &) = delete;
    SiteEnd &operator=(const SiteEnd &) = delete;
};
