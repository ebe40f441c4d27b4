#pragma once
// What the tests of the sales document forms share: the customer typed with
// its notice window closed and kept, and every page of a form checked as
// the user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "comun/AvisosPrueba.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "sales/DocumentoVenta.h"

namespace vkt::test {

// Closes the modal window on top (the customer's notice), keeping its text.
inline void CerrarAvisoCliente(QStringList& Avisos) {
    if (QWidget* w = QApplication::activeModalWidget()) {
        if (auto* t = w->findChild<QTextEdit*>()) Avisos << t->toPlainText();
        w->close();
    }
}

// The customer typed on the form; the notice window, if any, is closed and
// its text kept in Avisos.
inline void TeclearClienteDocumento(TDocumentoVenta& f, int Cliente, QStringList& Avisos) {
    QTimer::singleShot(0, [&Avisos] { CerrarAvisoCliente(Avisos); });
    f.Cliente->SetValor(Cliente);
    f.ClienteSalidaconCambio();
}

// The lines typed as the user leaves their boxes: the article's code, its
// units, and the line stored from its last box.
inline void TeclearLineasDocumento(TDocumentoVenta& f, const std::vector<std::pair<QString, double>>& Lineas) {
    for (const auto& [articulo, unidades] : Lineas) {
        f.ProductoAux->SetValor(articulo);
        f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
        f.Cantidad->SetValor(unidades);
        f.Cantidad->OnSalidaconCambio(f.Cantidad);
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
}

// Whether box e shows Texto whole: the room its edit box gives the text
// (as the box lays it out when painting) holds the text's width.
inline testing::AssertionResult MuestraEntero(const QLineEdit& e, const QString& Texto) {
    QStyleOptionFrame o;
    o.initFrom(&e);
    o.rect = e.rect();
    o.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e) : 0;
    const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &o, &e).marginsRemoved(e.textMargins());
    const int sitio = r.width() - 2 * 2, ancho = e.fontMetrics().horizontalAdvance(Texto);  // 2: the box's inner margin
    if (ancho <= sitio) return testing::AssertionSuccess();
    return testing::AssertionFailure() << e.parentWidget()->objectName().toStdString() << " holds " << sitio
                                       << " px of the " << ancho << " of " << Texto.toStdString();
}

// The largest amounts the totals show: the totals' and each VAT group's.
inline constexpr const char* kTotalMayor = "99.999.999.999,99";
inline constexpr const char* kImporteMayor = "9.999.999.999,99";

// Every page of the form, shown by Mostrar(page): saved as a picture
// Nombre + "_pagina<n>.png" (in VKT_CAPTURAS, else the temporary folder),
// each control whole on the window, none over another, no caption cut.
inline void ComprobarPaginas(QWidget& f, const QTabWidget& Cuaderno, const std::function<void(int)>& Mostrar,
                             const QString& Nombre) {
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    const QRect ventana(QPoint(), f.size());
    const auto caja = [](const QRect& r) {
        return QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    for (int pagina = 0; pagina < Cuaderno.count(); ++pagina) {
        SCOPED_TRACE(pagina);
        Mostrar(pagina);
        QApplication::processEvents();
        f.grab().save(QStringLiteral("%1/%2_pagina%3.png").arg(carpeta, Nombre).arg(pagina));
        std::vector<std::pair<QWidget*, QRect>> vistos;
        for (QWidget* w : f.findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const bool control = dynamic_cast<TEntrada*>(w) || dynamic_cast<TMemoria*>(w) ||
                                 dynamic_cast<TTabla*>(w) || dynamic_cast<TBarra*>(w);
            bool dentro = false;
            for (QWidget* a = w->parentWidget(); a && a != &f && !dentro; a = a->parentWidget())
                dentro = dynamic_cast<TEntrada*>(a) || dynamic_cast<TBarra*>(a) || dynamic_cast<TTabla*>(a);
            if (!control || dentro) continue;
            const QRect r(w->mapTo(&f, QPoint()), w->size());
            EXPECT_TRUE(ventana.contains(r)) << w->objectName().toStdString() << caja(r);
            if (auto* e = dynamic_cast<TEntrada*>(w); e && !e->Titulo().isEmpty()) {
                EXPECT_LE(e->Etiqueta->sizeHint().width(), e->TituloPos() == Izquierda ? e->TituloEsp() : e->width())
                    << w->objectName().toStdString() << " caption cut";
            }
            vistos.emplace_back(w, r);
        }
        for (size_t i = 0; i < vistos.size(); ++i)
            for (size_t j = i + 1; j < vistos.size(); ++j)
                EXPECT_FALSE(vistos[i].second.intersects(vistos[j].second))
                    << vistos[i].first->objectName().toStdString() << " over "
                    << vistos[j].first->objectName().toStdString() << caja(vistos[i].second) << caja(vistos[j].second);
    }
}

// The button each question of a form proposes: every question of the table
// was asked, each time with its button; Enter answers that button, Escape
// always No.
struct BotonPropuesto {
    const char* Linea1;
    const char* Linea2;
    bool Si;
};
inline void ComprobarBotonesPropuestos(const std::vector<PreguntaHecha>& Hechas,
                                       const std::vector<BotonPropuesto>& Tabla) {
    for (const BotonPropuesto& b : Tabla) {
        const QString l1 = QString::fromUtf8(b.Linea1), l2 = QString::fromUtf8(b.Linea2);
        SCOPED_TRACE((l1 + " / " + l2).toStdString());
        int veces = 0;
        for (const PreguntaHecha& p : Hechas)
            if (p.Linea1 == l1 && p.Linea2 == l2) {
                ++veces;
                EXPECT_EQ(p.SiPropuesto, b.Si) << (b.Si ? "Yes" : "No") << " should be proposed";
            }
        QStringList hechas;
        for (const PreguntaHecha& p : Hechas) hechas << p.Linea1 + " / " + p.Linea2;
        EXPECT_GT(veces, 0) << "not asked; asked: " << hechas.join(" | ").toStdString();
    }
}

}  // namespace vkt::test
