#pragma once
// The steps of the journeys through the listing forms: a listing opened
// from its ribbon option, a date range typed in its selection, and the
// selection sent to the screen, a PDF file or a spreadsheet with the
// function keys of its listing bar, each output's window handled as a user
// does and the file it wrote read back.
#include "journeys/Ventas.h"

namespace vkt::recorrido::listados {

using ventas::FicherosNuevos;
using ventas::TextoHoja;

class RecorridosListados : public ventas::Recorridos {
protected:
    // The listing of option Opcion on tab Pestana, whose window is Titulo.
    QWidget* AbrirListado(const QString& Pestana, const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion(Pestana, Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the tab " << Pestana.toStdString() << " has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // The date range "Fecha" ... "A" typed, each date ending with Return.
    bool EscribirFechas(QWidget* Formulario, const QString& Desde, const QString& Hasta) {
        if (!r->EscribirEn(QStringLiteral("Fecha"), Desde, true, Formulario)) return false;
        if (!r->FocoEn(QStringLiteral("A"), Formulario) && !r->PulsarCampo(QStringLiteral("A"), Formulario)) return false;
        return r->Escribir(QStringLiteral("A"), Hasta, true, Formulario);
    }
    // F1: the preview window shows up and is closed; whether it came.
    bool APantalla() {
        bool vista = false;
        auto previa = r->CuandoAparezca(
            "the preview", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
            [&](QWidget& v) {
                vista = true;
                r->Captura("listado en pantalla");
                r->Cerrar(&v);
            });
        r->Tecla(Qt::Key_F1);
        Recorrido::Esperar([&] { return previa->Atendida && !Recorrido::VentanaModal(); }, 20000);
        r->Retirar(previa);
        return vista;
    }
    // F3: the text of the PDF the viewer shows (the viewer closed); empty
    // when none was written.
    QString APdf() {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QString texto;
        auto visor = r->CuandoAparezca(
            "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
            [&](QWidget& v) {
                const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
                if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
                r->Captura("listado en pdf");
                r->Cerrar(&v);
            });
        r->Tecla(Qt::Key_F3);
        Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 20000);
        r->Retirar(visor);
        if (texto.isEmpty()) {
            const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
        }
        return texto;
    }
    // F4: the cells of the spreadsheet written (the program says where it
    // is when the desktop has no spreadsheet program); empty when none.
    QString AHoja() {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        auto generada = r->EsperarMensaje(QString::fromUtf8("Se ha generado la hoja de cálculo"));
        r->Tecla(Qt::Key_F4);
        Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 5000);
        r->Retirar(generada);
        QStringList hojas;
        Recorrido::Esperar([&] { return !(hojas = FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
        if (hojas.isEmpty()) return QString();
        QString error;
        const QString celdas = TextoHoja(hojas.front(), error);
        if (!error.isEmpty()) ADD_FAILURE() << error.toStdString();
        return celdas;
    }
};

}  // namespace vkt::recorrido::listados
