/*
 * Turns a picture name into a pixmap: the name is looked up in the icon table, its SVG is rendered
 * at the requested size, and greying or a hover background is painted over the result. Names that
 * lead to no icon are loaded as PNG resources instead. Finished pixmaps are kept by name and size.
 */
#include "platform/ui/Iconos.h"

#include <QColor>
#include <algorithm>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <utility>

namespace vkt::ui {

namespace {

#include "platform/ui/TablaIconos.inc"

const QHash<QString, QString>& Tabla() {
    static const QHash<QString, QString> tabla = [] {
        QHash<QString, QString> t;
        for (const auto& [nombre, icono] : kTablaIconos) t.insert(QString::fromLatin1(nombre), QString::fromLatin1(icono));
        return t;
    }();
    return tabla;
}

QImage Svg(const QString& Icono, int Lado) {
    QImageReader lector(QStringLiteral(":/iconos/breeze/") + Icono + QStringLiteral(".svg"));
    // Set before reading, so the SVG is rendered at this size instead of being scaled afterwards.
    // A failed read gives a null image, which Dibujo tests for.
    lector.setScaledSize(QSize(Lado, Lado));
    return lector.read().convertToFormat(QImage::Format_ARGB32);
}

// Greyed as a disabled option: its lightness, a little paler.
QImage Gris(QImage img) {
    for (int y = 0; y < img.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Halving and adding 110 maps black to 110 and white to 237, so contrast drops; alpha
            // is kept, leaving the outline as it was.
            const int g = std::min(255, qGray(fila[x]) / 2 + 110);
            fila[x] = qRgba(g, g, g, qAlpha(fila[x]));
        }
    }
    return img;
}

// The hover form of a strip button: the picture on a light round place.
QImage Resaltado(const QImage& img) {
    QImage r(img.size(), QImage::Format_ARGB32);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(r.rect()), 4, 4);
    p.drawImage(0, 0, img);
    return r;
}

}  // namespace

bool EsDibujoOpcion(const QString& Nombre) {
    static const QRegularExpression opcion(QStringLiteral("^(PNG|GRI|NUE)\\d+$"));
    return opcion.match(Nombre).hasMatch();
}

QString IconoTema(const QString& Nombre) {
    QString clave = Nombre;
    // GRI12 is looked up as PNG12, so both share one table entry; a name that merely begins with
    // GRI is left alone.
    if (clave.startsWith(QLatin1String("GRI")) && EsDibujoOpcion(clave)) clave.replace(0, 3, QStringLiteral("PNG"));
    return Tabla().value(clave);
}

QPixmap Dibujo(const QString& Nombre, int Lado) {
    if (Nombre.isEmpty() || Lado <= 0) return {};
    static QHash<QString, QPixmap> hechos;
    const QString clave = Nombre + QLatin1Char('@') + QString::number(Lado);
    // Null pictures are stored too, so a name without a picture is searched for only once per
    // size.
    if (const auto it = hechos.constFind(clave); it != hechos.constEnd()) return *it;
    QPixmap dibujo;
    // OFF counts as a hover suffix only if the rest has a theme icon: CAMBIARBDOFF is then drawn
    // from CAMBIARBD. Otherwise the whole name is used.
    const bool resaltado = Nombre.endsWith(QLatin1String("OFF")) && !IconoTema(Nombre.chopped(3)).isEmpty();
    const QString base = resaltado ? Nombre.chopped(3) : Nombre;
    QString icono = IconoTema(base);
    if (icono.isEmpty() && EsDibujoOpcion(base)) icono = QString::fromLatin1(kIconoGenerico);
    if (!icono.isEmpty()) {
        QImage img = Svg(icono, Lado);
        if (!img.isNull()) {
            if (base.startsWith(QLatin1String("GRI"))) img = Gris(img);
            if (resaltado) img = Resaltado(img);
            dibujo = QPixmap::fromImage(img);
        }
    } else {
        // Lado does not scale this picture, though it is still part of its cache key.
        dibujo = QPixmap(QStringLiteral(":/imagenes/") + Nombre + QStringLiteral(".png"));
    }
    hechos.insert(clave, dibujo);
    return dibujo;
}

}  // namespace vkt::ui
