#pragma once
// What the journeys of the sales and the listings share: the texts a
// written file holds (PDF, spreadsheet), the mail the test server received,
// and a fixture that opens forms from the ribbon and reads records by code.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "platform/net/Correo.h"
#include "journeys/Comun.h"

namespace vkt::recorrido::ventas {

// The text an entry shows.
inline QString TextoDe(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text().trimmed();
    return {};
}

// Files written under Carpeta since Desde whose name ends with one of the
// extensions (any case), newest first.
inline QStringList FicherosNuevos(const QString& Carpeta, const QStringList& Extensiones, const QDateTime& Desde) {
    std::vector<QFileInfo> hallados;
    QDirIterator it(Carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        for (const QString& x : Extensiones)
            if (f.fileName().endsWith(x, Qt::CaseInsensitive) && f.lastModified() >= Desde) hallados.push_back(f);
    }
    std::sort(hallados.begin(), hallados.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList r;
    for (const QFileInfo& f : hallados) r << f.absoluteFilePath();
    return r;
}


// The first line of a PDF's text (as pdftotext lays it out) that holds
// Texto, its runs of blanks made one; "" when no line holds it.
inline QString LineaCon(const QString& TextoPdf, const QString& Texto) {
    for (const QString& l : TextoPdf.split(QLatin1Char('\n')))
        if (l.contains(Texto)) return l.simplified();
    return {};
}

// Every cell of the first sheet of a spreadsheet, one row a line, cells
// separated by '|'; read with openpyxl as any other program would.
inline QString TextoHoja(const QString& Fichero, QString& Error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "h = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                            "for f in h.iter_rows(values_only=True):\n"
                            "    print('|'.join('' if c is None else str(c) for c in f))\n"),
             Fichero});
    if (!p.waitForFinished(60000)) {
        Error = QStringLiteral("python3 did not end");
        return {};
    }
    Error = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// The message the test mail server received for Destino, if any (waits).
inline QString CorreoRecibido(const QString& Destino, int Ms = 30000) {
    const QString buzon = qEnvironmentVariable("VKT_SMTP_BUZON");
    QString hallado;
    Recorrido::Esperar(
        [&] {
            for (const QString& n : QDir(buzon).entryList({"*.eml"}, QDir::Files)) {
                const QByteArray datos = test::LeerBytes(buzon + "/" + n);
                if (datos.contains(Destino.toUtf8())) {
                    hallado = QString::fromLatin1(datos);
                    return true;
                }
            }
            return false;
        },
        Ms);
    return hallado;
}

// A recipient no other run uses, so the shared mailbox tells our message.
inline QString DestinoUnico(const char* quien) {
    return QStringLiteral("%1-%2@cliente.example").arg(QLatin1String(quien), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

class Recorridos : public Journey {
protected:
    // Opens a form from its ribbon option and waits for its window.
    QWidget* AbrirFormulario(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion(Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the default menu has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString() << "; open: " << r->TitulosFormularios().join(", ").toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // In the mail window of a listing: Destino typed as the addressee, over
    // what the window proposes, and "Enviar email" clicked.
    void EnviarCorreoListado(QWidget& Ventana, const QString& Destino) {
        QWidget* campo = r->Campo("E-mail destino", &Ventana);
        if (!campo) campo = Ventana.findChild<QLineEdit*>();
        r->Pulsar(campo);
        r->Tecla(Qt::Key_End);
        r->Tecla(Qt::Key_Home, Qt::ShiftModifier);
        r->Teclear(Destino);
        r->Captura("correo del listado");
        r->PulsarBoton("Enviar email", &Ventana);
    }
    // Return, as a user goes down the form, up to the field of this caption,
    // and Texto typed there ending with Return; false (with the failure
    // added) when the cursor does not get there.
    bool EscribirAlLlegar(const QString& Titulo, const QString& Texto, QWidget* Dentro = nullptr) {
        return r->IrA(Titulo, Dentro) && r->Escribir(Titulo, Texto, true, Dentro);
    }
    // A record's own code typed where a user types it: a form that opens in
    // the name with a code proposed keeps it when it is Codigo; another code
    // is typed after Shift+Tab back into "Código" (Return reads it and goes
    // on to the name).
    bool TeclearCodigo(QWidget* f, const QString& Codigo) {
        if (Codigo.isEmpty() || TextoDe(r->Campo("Código", f)) == Codigo) return true;
        return r->IrA("Código", f, true) && r->Escribir("Código", Codigo, true, f);
    }
    // A VAT type saved in "Tipos de IVA", in force from 01/01/2000 to
    // 31/12/2099 at the rate Iva and, when given, the surcharge Recargo.
    bool GrabarTipoIVA(const QString& Codigo, const QString& Nombre, const QString& Iva, const QString& Recargo = {}) {
        QWidget* f = AbrirFormulario("Tipos de IVA", "Tipos de IVA");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre, true, f) ||
            !EscribirAlLlegar("Desde", "01/01/2000", f) || !r->Escribir("Hasta", "31/12/2099", true, f) ||
            !r->Escribir("% I.V.A.", Iva, true, f) ||
            (!Recargo.isEmpty() && !r->Escribir("% Recargo Eq.", Recargo, true, f)))
            return false;
        r->Captura("tipo de iva tecleado");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // Opens the customers form and types a new customer, without saving: an
    // empty Codigo takes the code the form proposes (the cursor opens in the
    // name), else the code is typed into "Código" first; then the name where
    // the cursor is. nullptr (with the failure added) when a step fails.
    QWidget* TeclearCliente(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Clientes", "Clientes");
        if (!f) return nullptr;
        if (!TeclearCodigo(f, Codigo)) return nullptr;
        if (!r->Escribir("Nombre", Nombre)) return nullptr;
        return f;
    }
    // Clicks into the n-th field of this caption in reading order (0 the
    // first, as EscribirEn takes) and types Texto there, ending with Return;
    // for a caption the window shows more than once.
    bool EscribirEnEl(int n, const QString& Titulo, const QString& Texto, QWidget* Dentro) {
        QWidget* campo = r->Campo(Titulo, Dentro, n);
        if (!campo) {
            ADD_FAILURE() << "no field " << n << " captioned " << Titulo.toStdString();
            return false;
        }
        return r->Pulsar(campo) && r->Escribir(Titulo, Texto, true, Dentro);
    }
    // The name of the entry field that holds the focus ("" when none).
    static QString CampoConFoco() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (dynamic_cast<TEntrada*>(w)) return w->objectName();
        return {};
    }
    // Page Down or Page Up, as a user turns the pages of a form's notebook,
    // until the page of this caption is on show; false (with the failure
    // added) when no key gets there.
    bool IrAPagina(QWidget* f, const QString& Pagina) {
        for (QTabWidget* t : f->findChildren<QTabWidget*>()) {
            int destino = -1;
            for (int i = 0; i < t->count(); ++i)
                if (t->tabText(i).remove('&') == Pagina) destino = i;
            if (destino < 0) continue;
            for (int i = 0; i < t->count() && t->currentIndex() != destino; ++i)
                r->Tecla(t->currentIndex() < destino ? Qt::Key_PageDown : Qt::Key_PageUp);
            if (t->currentIndex() == destino) return true;
            ADD_FAILURE() << "Page Down and Page Up do not reach the page " << Pagina.toStdString();
            return false;
        }
        ADD_FAILURE() << "no page " << Pagina.toStdString();
        return false;
    }
    // Return, as a user goes down the form, up to the entry field named
    // Nombre (one of several of the same caption), and Texto typed there
    // ending with Return; false (with the failure added) when the cursor
    // does not get there.
    bool EscribirAlLlegarA(const QString& Nombre, const QString& Titulo, const QString& Texto, QWidget* f) {
        QStringList pasados;
        for (int i = 0; i < 40 && CampoConFoco() != Nombre; ++i) {
            pasados << CampoConFoco();
            r->Tecla(Qt::Key_Return);
        }
        if (CampoConFoco() != Nombre) {
            ADD_FAILURE() << "the cursor did not reach " << Nombre.toStdString() << " by Return; it went "
                          << pasados.join(" > ").toStdString();
            return false;
        }
        return r->Escribir(Titulo, Texto, true, f);
    }
    // The customer's own address on the page "Datos Generales" of the
    // customers form (the delivery and invoice addresses have the same
    // captions), which the documents print, by keys.
    bool TeclearDomicilioCliente(QWidget* f, const QString& Domicilio, const QString& Postal, const QString& Poblacion,
                                 const QString& Provincia) {
        return IrAPagina(f, "Datos Generales") && EscribirAlLlegarA("Domicilio", "Domicilio", Domicilio, f) &&
               EscribirAlLlegarA("Postal", "C. Postal", Postal, f) &&
               EscribirAlLlegarA("Poblacion", "Población", Poblacion, f) &&
               EscribirAlLlegarA("Provincia", "Provincia", Provincia, f);
    }
    // Types an article (VAT type 1, tariff 1 at Precio) in the articles form
    // and saves it, taking the bar code the program offers; false (with the
    // failure added) when a step fails.
    bool GrabarArticulo(const QString& Codigo, const QString& Nombre, const QString& Precio) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre) ||
            !r->PulsarPestana("Datos Generales", f) || !EscribirAlLlegar("Tipo I.V.A.", "1", f) ||
            !EscribirAlLlegar("Tarifa 1", Precio, f))
            return false;
        auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
        r->Tecla(Qt::Key_F1);
        r->Captura("articulo " + Codigo + " grabado");
        return r->Cerrar(f);
    }
    // The customer 1 "FERRETERIA DEL PEZ" and the article 77 "TORNILLO DE
    // PRUEBA" at 12,50 saved from their forms; false (with the failure
    // added) when a step fails.
    bool GrabarClienteYTornillo() {
        QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
        if (!f) return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f) && GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50");
    }
    // Ticks a box of the parameters' page "Parametrización" and saves them;
    // Luego, when given, works in the parameters window before the save
    // (a dialog of the box's own) and may stop it.
    bool MarcarParametro(const QString& Casilla, const std::function<bool(QWidget*)>& Luego = {}) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f)) return false;
        QWidget* casilla = r->Campo(Casilla);
        if (!casilla) return false;
        r->Pulsar(casilla);
        if (Luego && !Luego(f)) return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // An invoice typed in the invoices form f (open on a new one), by keys
    // from where the cursor stands: customer, payment term when given,
    // Cantidad units of Articulo; its total Total
    // shown, then saved with F1. Its number; empty (with the failure added)
    // when a step fails.
    QString TeclearFactura(QWidget* f, const QString& Cliente, const QString& Articulo, const QString& Cantidad,
                           const QString& Total, const QString& FormaPago = {}) {
        QWidget* numero = r->Campo("Nº Factura", f);
        if (!numero) {
            ADD_FAILURE() << "no invoice number";
            return {};
        }
        const QString factura = TextoDe(numero);
        // Keys only: the header in the order it stands, down to the lines.
        if (!EscribirAlLlegar("Cliente", Cliente, f)) return {};
        if (!FormaPago.isEmpty() && !EscribirAlLlegar("Forma de Pago", FormaPago, f)) return {};
        if (!EscribirAlLlegar("Artículo", Articulo, f) || !r->Escribir("Cantidad", Cantidad, true, f)) return {};
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Total); }, 5000)) {
            ADD_FAILURE() << "the invoice's total " << Total.toStdString() << " is not shown: "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return {};
        }
        r->Captura("factura " + factura + " tecleada");
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura.toInt() + 1; }, 5000)) {
            ADD_FAILURE() << "the invoice was not saved; " << r->Imprevistos().join(" | ").toStdString();
            return {};
        }
        return factura;
    }
    // The saved invoice Numero read again by its number in the invoices form
    // f; a cash invoice, collected as it was saved, says on reading that it
    // can no longer be changed, and the warning is answered. False (with the
    // failure added) when the warning does not come.
    bool LeerFacturaCobrada(QWidget* f, const QString& Numero) {
        auto aviso = r->EsperarMensaje("La factura tiene recibos cobrados, no se podrá modificar.");
        if (!r->EscribirEn("Nº Factura", Numero, true, f)) return false;
        if (!Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000)) {
            ADD_FAILURE() << "no warning that invoice " << Numero.toStdString() << " has collected receipts; "
                          << r->Imprevistos().join(" | ").toStdString();
            r->Retirar(aviso);
            return false;
        }
        return true;
    }
    // The workstation's listings printer (the queue Cola) and the test's
    // mail server as its own server sending from Origen, typed in
    // "Configuración del puesto de trabajo" (Procesos › Puesto) and saved
    // with its button, as the shop's installer sets them up. False (with the
    // failure added) when a step fails.
    bool PuestoConListadosYCorreo(const QString& Cola, const QString& Origen) {
        if (!test::HayServidorCorreo()) {
            ADD_FAILURE() << "the test mail server is not running (scripts/test.sh starts it)";
            return false;
        }
        // The machine trusts the test server's authority, as a shop's
        // machine trusts its provider's.
        net::EstablecerFicheroCACorreo(qEnvironmentVariable("VKT_SMTP_CA"));
        bool hecho = false;
        auto puesto = r->CuandoAparezcaTitulo("Configuración del puesto de trabajo", [&](QWidget& v) {
            // each field in its group, where the user reads its caption
            const auto grupo = [&](const QString& Titulo) -> QWidget* {
                for (QGroupBox* g : v.findChildren<QGroupBox*>())
                    if (g->title() == Titulo) return g;
                return &v;
            };
            QWidget* impresoras = grupo("Impresora");
            QWidget* correo = grupo(QString::fromUtf8("Parámetros e-mail"));
            const auto marcar = [&](const char* Titulo) {
                auto* c = qobject_cast<QCheckBox*>(r->Campo(QString::fromUtf8(Titulo), correo));
                return c && (c->isChecked() || r->Pulsar(c));
            };
            if (!ElegirEnLista(qobject_cast<QComboBox*>(
                                   r->Campo("Impresora de Listados (para informes de la aplicación)", impresoras)),
                               Cola) ||
                !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Servidor de correo", correo)), "Personalizado"))
                return;
            for (const auto& [titulo, valor] :
                 {std::pair{"Dirección de correo origen", Origen},
                  {"Contraseña", qEnvironmentVariable("VKT_SMTP_CLAVE")},
                  {"Servidor SMTP", qEnvironmentVariable("VKT_SMTP_SERVIDOR")},
                  {"Usuario SMTP", qEnvironmentVariable("VKT_SMTP_USUARIO")},
                  {"Puerto SMTP", qEnvironmentVariable("VKT_SMTP_PUERTO")}})
                if (!r->EscribirEn(QString::fromUtf8(titulo), valor, false, correo)) return;
            if (!marcar("Cuenta autentificada") || !marcar("Conexión Segura (SSL)")) return;
            r->Captura("puesto con listados y correo");
            hecho = r->PulsarBoton("Grabar configuración del puesto de trabajo", &v);
            r->Cerrar(&v);
        });
        if (!r->PulsarOpcion("Procesos", "Puesto")) return false;
        if (!Recorrido::Esperar([&] { return puesto->Atendida && !Recorrido::VentanaModal(); }, 30000)) {
            ADD_FAILURE() << "the workstation window did not close: " << r->Imprevistos().join(" | ").toStdString();
            return false;
        }
        if (!hecho) ADD_FAILURE() << "the workstation's printer and mail were not typed and saved";
        return hecho;
    }
    // Chooses the item Texto of a list box as a user does: a click on the
    // box, the arrow keys up to the item, Return. False (with the failure
    // added) when the box offers no such item or does not end on it.
    bool ElegirEnLista(QComboBox* Lista, const QString& Texto) {
        if (!Lista) {
            ADD_FAILURE() << "no list box to choose " << Texto.toStdString();
            return false;
        }
        const int destino = Lista->findText(Texto);
        if (destino < 0) {
            QStringList hay;
            for (int i = 0; i < Lista->count(); ++i) hay << Lista->itemText(i);
            ADD_FAILURE() << "the list box offers no " << Texto.toStdString() << ": " << hay.join(" | ").toStdString();
            return false;
        }
        if (!r->Pulsar(Lista)) return false;
        // The drop-down list takes the keys while it is open.
        const auto actual = [Lista] {
            return Lista->view()->isVisible() ? Lista->view()->currentIndex().row() : Lista->currentIndex();
        };
        for (int i = 0; i <= Lista->count() && actual() != destino; ++i)
            r->Tecla(actual() < destino ? Qt::Key_Down : Qt::Key_Up);
        r->Tecla(Qt::Key_Return);
        if (Lista->currentText() != Texto) {
            ADD_FAILURE() << "the list box shows " << Lista->currentText().toStdString() << ", not " << Texto.toStdString();
            return false;
        }
        return true;
    }
    // The print model of the parameters' page "Parámetros de Impresión":
    // the standard one for 5, else a model of our own with that number.
    // Luego, when given, works in the parameters window before the save and
    // may stop it; false (with the failure added) when a step fails.
    bool ElegirModeloImpresion(int Modelo, const std::function<bool(QWidget*)>& Luego = {}) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parámetros de Impresión", f)) return false;
        auto* modelo = qobject_cast<QComboBox*>(r->Campo("Modelo Impresión"));
        if (!modelo) {
            ADD_FAILURE() << "no box \"Modelo Impresión\"";
            return false;
        }
        if (!ElegirEnLista(modelo, Modelo == 5 ? "Modelo Estandar" : "Modelo Personalizado")) return false;
        // A number the parameters refuse says so, and the journey fails on it.
        if (Modelo != 5 && !EscribirAlLlegar("Nº Impreso", QString::number(Modelo), f)) return false;
        if (Luego && !Luego(f)) return false;
        r->Captura(QString("modelo de impresion %1").arg(Modelo));
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The customer 1 "FERRETERIA DEL PEZ" and the article 77 at 12,50
    // saved, then an order of 10 units (151,25 with VAT) typed in the orders
    // form, saved and read again. The form standing on it, with its number
    // in Pedido; nullptr (with the failure added) when a step fails.
    QWidget* GrabarPedidoLeido(int& Pedido) {
        if (!GrabarClienteYTornillo()) return nullptr;
        QWidget* f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
        QWidget* numero = f ? r->Campo("Nº Pedido") : nullptr;
        if (!numero) return nullptr;
        Pedido = TextoDe(numero).toInt();
        if (!EscribirAlLlegar("Cliente", "1", f)) return nullptr;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
        if (!EscribirAlLlegar("Artículo", "77", f) || !r->Escribir("Unidades", "10", true, f)) return nullptr;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000)) {
            ADD_FAILURE() << "the order's total is not shown";
            return nullptr;
        }
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return TextoDe(numero).toInt() == Pedido + 1; }, 5000)) {
            ADD_FAILURE() << "the order was not saved; " << r->Imprevistos().join(" | ").toStdString();
            return nullptr;
        }
        if (!r->IrA("Nº Pedido", f, true) || !r->Escribir("Nº Pedido", QString::number(Pedido), true, f) ||
            !Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000)) {
            ADD_FAILURE() << "the saved order was not read again";
            return nullptr;
        }
        return f;
    }
    // Customer 1 (named Nombre) and article 77 saved, then a delivery note
    // of 10 x 12,50 at 21 % (151,25) typed, saved with F1 and read again in
    // "Albaranes", on the customer's payment method or on FormaPago when
    // given. The form, left open on it, and its number in Nota; nullptr on a
    // failure (added).
    QWidget* GrabarAlbaranLeido(const QString& Nombre, int& Nota, const QString& FormaPago = {}) {
        QWidget* f = TeclearCliente("1", Nombre);
        if (!f) return nullptr;
        r->Tecla(Qt::Key_F1);
        if (!r->Cerrar(f) || !GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50")) return nullptr;
        f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        if (!f) return nullptr;
        if (TextoDe(r->Campo("Serie")).trimmed().isEmpty() &&
            (!r->IrA("Serie", f, true) || !r->Escribir("Serie", "A", true, f)))
            return nullptr;
        QWidget* numero = r->Campo("Nº Albarán");
        if (!numero) return nullptr;
        Nota = TextoDe(numero).toInt();
        if (!EscribirAlLlegar("Cliente", "1", f) ||
            (!FormaPago.isEmpty() && !r->EscribirEn("Forma Pago", FormaPago, true, f)) ||
            !EscribirAlLlegar("Artículo", "77", f) || !r->Escribir("Unidades", "10", true, f))
            return nullptr;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000)) {
            ADD_FAILURE() << "the note's total is not shown";
            return nullptr;
        }
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return TextoDe(numero).toInt() == Nota + 1; }, 5000)) {
            ADD_FAILURE() << "the note was not saved; " << r->Imprevistos().join(" | ").toStdString();
            return nullptr;
        }
        if (r->IrA("Nº Albarán", f, true)) r->Escribir("Nº Albarán", QString::number(Nota), true, f);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000)) {
            ADD_FAILURE() << "the saved note was not read again";
            return nullptr;
        }
        return f;
    }
    // F8 on the delivery notes form standing on a saved note, as a user
    // invoices it: its window "Facturación de Albarán" proposes the invoice
    // (series and number), "Imprimir Factura" is unticked, F1 ("Generar
    // Factura") generates it and the program names it. The invoice's series
    // and number as the window proposed them; false (with the failure added)
    // when a step fails.
    bool FacturarAlbaranConF8(QString& Serie, int& Factura) {
        Serie.clear();
        Factura = 0;
        bool desmarcada = false;
        auto dialogo = r->CuandoAparezcaTitulo("Facturación de Albarán", [&](QWidget& d) {
            Recorrido::Esperar([&] { return d.isVisible() && !TextoDe(r->Campo("Factura", &d)).isEmpty(); }, 3000);
            Serie = TextoDe(r->Campo("Serie", &d));
            Factura = TextoDe(r->Campo("Factura", &d)).toInt();
            auto* imprimir = qobject_cast<QCheckBox*>(r->Campo("Imprimir Factura", &d));
            if (imprimir && imprimir->isChecked() && r->Pulsar(imprimir)) desmarcada = !imprimir->isChecked();
            r->Captura("facturacion del albaran");
            r->Tecla(Qt::Key_F1);
        });
        auto generada = r->EsperarMensaje("Generada la factura");
        r->Tecla(Qt::Key_F8);
        if (!Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 20000)) {
            ADD_FAILURE() << "the note was not invoiced; " << r->Imprevistos().join(" | ").toStdString()
                          << (dialogo->Atendida ? "" : " (no window \"Facturación de Albarán\")");
            r->Retirar(dialogo);
            r->Retirar(generada);
            return false;
        }
        EXPECT_TRUE(desmarcada) << "\"Imprimir Factura\" was not ticked, or stayed ticked";
        const QString nombre = QString("%1/%2/%3").arg(QDate::currentDate().year()).arg(Serie).arg(Factura);
        if (Factura <= 0 || !generada->Textos.contains("Generada la factura " + nombre)) {
            ADD_FAILURE() << "proposed " << nombre.toStdString() << ", said: " << generada->Textos.join(" | ").toStdString();
            return false;
        }
        return true;
    }
    // Customer 1 and article 77 saved, then a quotation of four screws
    // (50,00 + 21 % = 60,50) typed and saved with F1 in "Presupuestos" and
    // that window closed. Its number in Presupuesto; false on a failure
    // (added).
    bool GrabarPresupuestoTecleado(int& Presupuesto) {
        if (!GrabarClienteYTornillo()) return false;
        QWidget* f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
        QWidget* numero = f ? r->Campo("Nº Presupuesto") : nullptr;
        if (!numero) return false;
        Presupuesto = TextoDe(numero).toInt();
        if (!EscribirAlLlegar("Cliente", "1", f)) return false;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
        if (!EscribirAlLlegar("Artículo", "77", f)) return false;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
        if (!r->Escribir("Unidades", "4", true, f)) return false;
        for (int i = 0; i < 3; ++i) r->Tecla(Qt::Key_Return);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000)) {
            ADD_FAILURE() << "the quotation's total is not shown: "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // Prints a document to PDF: Lanzar opens "Generación de documentos" (F5
    // or the form's print button), where F3 takes the PDF; the viewer that
    // shows it is closed. The text of the new PDF, empty (with the failure
    // added) when none was written.
    QString ImprimirAPdf(const std::function<void()>& Lanzar) {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QStringList pdfs;
        QString texto;
        auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) { r->Tecla(Qt::Key_F3); });
        auto visor = r->CuandoAparezca(
            "the PDF viewer",
            [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.windowTitle() != "Generación de documentos"; },
            [&](QWidget& v) {
                // The file the viewer shows may be a temporary one: read while it is shown.
                pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
                if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
                r->Cerrar(&v);
            });
        Lanzar();
        EXPECT_TRUE(Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 20000))
            << r->Imprevistos().join(" | ").toStdString();
        r->Retirar(visor);
        if (pdfs.isEmpty())
            Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 5000);
        if (pdfs.isEmpty()) {
            ADD_FAILURE() << "no PDF was written; " << r->Imprevistos().join(" | ").toStdString();
            return QString();
        }
        return texto.isEmpty() ? test::TextoPdf(pdfs.front()) : texto;
    }
    // The stock the articles window shows for the article (its "Almacén"
    // page); NaN when the field cannot be read.
    double ExistenciasArticulo(const QString& Codigo, const QString& Nombre) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !LeerPorCodigo(Codigo, Nombre) || !r->PulsarPestana("Almacén", f)) return std::nan("");
        auto* existencias = f->findChild<QLineEdit*>("Existencias");
        if (!existencias)
            if (QWidget* e = f->findChild<QWidget*>("Existencias")) existencias = e->findChild<QLineEdit*>();
        if (!existencias) return std::nan("");
        Recorrido::Pausa(300);
        r->Captura("existencias de " + Codigo);
        const double x = existencias->text().replace('.', "").replace(',', '.').toDouble();
        r->Cerrar(f);
        return x;
    }
    // Types the code of a record and waits for the field that shows its name.
    bool LeerPorCodigo(const QString& Codigo, const QString& Nombre) {
        // Shift+Tab back to the code, as a user goes back up the form.
        if (r->IrA("Código", nullptr, true, 40)) r->Escribir("Código", Codigo);
        return Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre")) == Nombre; }, 5000);
    }
};

}  // namespace vkt::recorrido::ventas
