// TF104: the search of commercial invoices (F6), the lines of a sales
// invoice loaded into a new one (F8), the previous and next invoice (F9,
// F11), F3 and F12, and the print (F5).
#include "recordbar/Barra.h"

#include <QDate>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "einvoice/FilasFichero.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "printing/FacturaComercial.h"
#include "recordbar/Dialogos.h"
#include "reports/TF104.h"
#include "rules/AyudasDocumento.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16Comun.h"

namespace vkt {

void TF104::Barra1Funcion(int Funcion) {
    const bool modificado = Barra1->HayModificacion || Barra2->HayModificacion;
    switch (Funcion) {
    case 3: Barra1->NuevoMaestro(); return;
    case 5: ImprimirFacturaPantalla(); return;
    case 6:
        if (modificado &&
            !ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                    QStringLiteral("Desea Continuar"), false))
            return;
        BuscarFacturas();
        return;
    case 8: {
        // Only a new invoice takes the lines of a sales invoice.
        if (!Barra1->Insertar) return;
        db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
        if (d && d->Active() && d->RecordCount() > 0 &&
            !ui::Avisos().Confirmar(QStringLiteral("ya existen cargado articulos en la factura"),
                                    QStringLiteral("¿Confirma cargar un factura existente?"), false))
            return;
        CopiarFactura = true;
        BuscarFacturas();
        CopiarFactura = false;
        return;
    }
    case 9:
    case 11: {
        Cliente->setFocus();
        if (modificado && !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                                  Funcion == 9 ? QStringLiteral("¿Confirma ir al registro anterior?")
                                                               : QStringLiteral("¿Confirma ir al registro Siguiente?"),
                                                  false))
            return;
        const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
        const QString ser = Serie->Text().trimmed();
        Codigo->SetValor(Funcion == 9 ? DocumentoAnterior(404, ano, ser, cod) : DocumentoSiguiente(404, ano, ser, cod));
        Barra1->SalidaCampoClave(3, Codigo);
        FechaNuevaFactura();
        return;
    }
    case 12:
        if (ProductoAux->hasFocus()) {
            Producto->setFocus();
            if (auto* c = dynamic_cast<TEntradaConsulta*>(Producto)) c->ClickenBoton();
        }
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- search

void TF104::BuscarFacturas() {
    BusquedaFacturas->SetValor(0);
    BusquedaFacturas->ClickenBoton();
    BusquedaFacturasExit();
}

void TF104::BusquedaFacturasPulsaBoton() {
    BusquedaFacturas->FicheroDataSet = nullptr;
    FicBusqueda.reset();
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P104"),
                                    QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S40_CLI,R_TOT"));
    FicBusqueda->CrearTabla();
    SiBusqueda = true;
    BusquedaFacturas->FicheroDataSet = FicBusqueda.get();
    AbrirMensaje(QStringLiteral("Generando Busqueda de Facturas..."), true);
    try {
        // Commercial invoices, or the live sales invoices to load from; the
        // filters are bound values.
        const TablaFichero t = AbrirTablaFichero(CopiarFactura ? 19 : 404);
        QStringList donde;
        QVariantList v;
        const auto anadir = [&](const char* campo, const QVariant& valor) {
            donde << t.Col(QString::fromLatin1(campo)) + QStringLiteral(" = ?");
            v << valor;
        };
        if (const int ano = Ano->Valor().toInt(); ano != 0) anadir("ANO", ano);
        if (!CopiarFactura && !Serie->Text().trimmed().isEmpty()) anadir("SER", Serie->Text().trimmed());
        if (CopiarFactura && Cliente->Valor().toInt() != 0) anadir("CLI", Cliente->Valor().toInt());
        if (CopiarFactura) donde << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(t.Col(QStringLiteral("BOR")));
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7")
                          .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("FEC"), t.Col("TOT"), t.Col("NOM"), t.Nombre);
        if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY %1, %2, %3").arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"));
        int lin = 0;
        for (const QVariantList& f : t.Filas(sql, v)) {
            const bool cancelado = ActualizarMensaje(QStringLiteral("Facturas Nº: ") + QString::number(EnteroDe(f[0])) +
                                                     u'.' + TextoDe(f[1]) + u'.' + QString::number(EnteroDe(f[2])));
            FicBusqueda->Append();
            FicBusqueda->SetValor("LIN", ++lin);
            FicBusqueda->SetValor("ANO", EnteroDe(f[0]));
            FicBusqueda->SetValor("SER", TextoDe(f[1]));
            FicBusqueda->SetValor("COD", EnteroDe(f[2]));
            FicBusqueda->SetValor("FEC", EnteroDe(f[3]));
            FicBusqueda->SetValor("TOT", RealDe(f[4]));
            FicBusqueda->SetValor("CLI", TextoDe(f[5]).left(40));
            FicBusqueda->Post();
            if (cancelado) break;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se ha podido generar la búsqueda de facturas"), e.Mensaje());
        return;
    }
    CerrarMensaje();
}

void TF104::BusquedaFacturasExit() {
    if (SiBusqueda && FicBusqueda)
        FacturaBuscadaElegida(
            *FicBusqueda, BusquedaFacturas->Valor().toInt(), CopiarFactura,
            [this](int ano, const QString& ser, int cod) { ImportarFactura(ano, ser, cod); }, Barra1, Ano, Serie, Codigo);
    BusquedaFacturas->FicheroDataSet = nullptr;
    FicBusqueda.reset();
    SiBusqueda = false;
}

void TF104::ImportarFactura(int AnoOrigen, const QString& SerieOrigen, int CodigoOrigen) {
    const QStringList datos{"CLI", "PORDTO", "PAG", "NIF", "NOM", "DIR", "POS", "POB", "PRO", "TEL", "FAX"};
    f16::ImportarFactura(
        Barra1, Barra2, AnoOrigen, SerieOrigen, CodigoOrigen, datos,
        [&](const ValoresFila& o) {
            if (Cliente->Valor().toInt() == 0) f16::PonerCamposCabecera(Campos(), Controles, datos, o);
            AnoFactura->SetValor(AnoOrigen);
            SerieFactura->SetValor(SerieOrigen);
            CodigoFactura->SetValor(CodigoOrigen);
        },
        // The lines keep their numbers in the sales invoice.
        {"LIN", "NUMCLA", "ART", "DES", "PREBRU", "PRENET", "CAN", "PORDTO", "TOT", "IMPBRU", "IMPDTO", "DESEXT"},
        Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), [this] { CalcularTotales(); });
}

// ---------------------------------------------------------------- print

void TF104::ImprimirFacturaPantalla() {
    const f16::ModeloFactura m = f16::ModeloEnUso(Serie->Text().trimmed());
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (ComprobarMesBloqueado(7, Fecha->Valor().toInt(), 0)) {
        // A locked month is not written: the invoice is printed as stored.
        ImprimirFacturaActual(ano, ser, cod);
        return;
    }
    // Saved first; the save prints it once committed (OnOtrosProcesos).
    Listado = true;
    Barra1->Grabacion();
    Listado = false;
}

void TF104::ImprimirFacturaActual(int AnoImpresa, const QString& SerieImpresa, int CodigoImpresa) {
    const f16::ModeloFactura m = f16::ModeloEnUso(SerieImpresa);
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    Mail.clear();
    Asunto = QStringLiteral("Factura - ") + QString::number(AnoImpresa) + u'/' + SerieImpresa + u'/' +
             QString::number(CodigoImpresa);
    int copias = m.Copias;
    // The stored invoice decides: after a save the screen shows the next one.
    const int cliente = LeerRegistro3(404, AnoImpresa, SerieImpresa, CodigoImpresa) ? f16::EnteroLeido(404, "CLI") : 0;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        Mail = f16::TextoLeido(10, "MAIL");
        if (const int c = f16::EnteroLeido(10, "COPFAC"); c != 0) copias = c;
    }
    if (m.Modelo != 5 && !m.SiMail) {
        ImprimirFacturaComercial(AnoImpresa, SerieImpresa, CodigoImpresa, m.Modelo, copias, report::Salida::Impresora,
                                 QString(), QString(), QString());
        return;
    }
    TFormularioDocumentos_2015 d;
    d.Asunto = Asunto;
    d.Mail = Mail;
    d.NoCopias = true;
    const report::Salida salida = ElegirSalidaDocumento(d, DialogoSalida, copias);
    if (salida == report::Salida::Ninguna) return;
    ImprimirFacturaComercial(AnoImpresa, SerieImpresa, CodigoImpresa, m.Modelo, copias, salida, d.Mail, d.Asunto,
                             d.Mensaje);
}

}  // namespace vkt
