#include "masters/FormularioVencimientos.h"

#include <QDate>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"

namespace vkt {

std::vector<BotonBarra> BotonesVencimientos(std::initializer_list<BotonBarra> Propios) {
    std::vector<BotonBarra> b{{1, "Diskette", "Grabar recibo"},
                              {2, "Borrado", "Borrar registro"},
                              {3, "Nuevo", "Nueva Consulta"},
                              {4, "Lupa", "Visualizar Recibos"}};
    b.insert(b.end(), Propios);
    return b;
}

MarcoRecibos CrearMarcoVencimientos(QWidget* Forma, const BotonesBarra& Botones, const PanelLineaRecibos& Datos,
                                    int AnchoOperaciones, int Alto) {
    return CrearMarcoRecibos(Forma, Botones,
                             {{"GrupoRecibo", "Recibo", 420}, Datos, {"GrupoSeleccion", "Operaciones", AnchoOperaciones}},
                             Alto);
}

void EnlazarOperaciones(const CamposCreados& Controles, std::initializer_list<const char*> Nombres,
                        QRadioButton** Botones, QObject* Contexto, const std::function<void()>& AlPulsar) {
    size_t i = 0;
    for (const char* n : Nombres) {
        QRadioButton* r = Controles.Radio(QString::fromLatin1(n));
        Botones[i++] = r;
        QObject::connect(r, &QRadioButton::clicked, Contexto, [AlPulsar] { AlPulsar(); });
    }
}

void DesmarcarOperaciones(QRadioButton* const* Botones, size_t N) {
    for (size_t i = 0; i < N; ++i) {
        Botones[i]->setAutoExclusive(false);
        Botones[i]->setChecked(false);
        Botones[i]->setAutoExclusive(true);
    }
}

std::vector<CampoFormulario> CamposVencimientos(std::vector<CampoFormulario> Antes, const FechasBusqueda& Fechas,
                                                const std::vector<CampoFormulario>& Despues,
                                                const std::vector<CampoFormulario>& Final) {
    using C = CampoFormulario;
    const int ancho = Fechas.AnchoHasta;
    Antes.insert(
        Antes.end(),
        {C{"FVtoIniGeneral", "", 0, -1, TeFechaCalendar, Fecha, 0, Fechas.VtoDesde}.EnPunto(520, 4, 80, 110).EnBloqueFoco(1),
         C{"FVtoFinGeneral", "", 0, -1, TeFechaCalendar, Fecha, 0, "Hasta"}.EnPunto(740, 4, 80, ancho).EnBloqueFoco(1),
         C{Fechas.NombreDesde2, "", 0, -1, TeFechaCalendar, Fecha, 0, Fechas.Desde2}.EnPunto(520, 29, 80, 110).EnBloqueFoco(1),
         C{Fechas.NombreHasta2, "", 0, -1, TeFechaCalendar, Fecha, 0, Fechas.Hasta2}.EnPunto(740, 29, 80, ancho).EnBloqueFoco(1),
         C{"Condiciones", "", 0, -1, TeOpciones, Entero, 0, "Visualización"}.EnPunto(520, 54, 160, 110).EnBloqueFoco(1),
         C{"Orden", "", 0, -1, TeOpciones, Entero, 0, "Ordenado por"}.EnPunto(520, 79, 160, 110).EnBloqueFoco(1),
         C{"Linea", "LIN", 1, -2, TeEdit, Entero, 6, "", 1, true}.Con(McOculto)});
    Antes.insert(Antes.end(), Despues.begin(), Despues.end());
    Antes.insert(Antes.end(), Final.begin(), Final.end());
    return Antes;
}

std::vector<CampoFormulario> CamposContablesVencimiento(int Y, int Ancho, int XSerie, int XDocumento,
                                                        std::initializer_list<MarcaLinea> Marcas) {
    using C = CampoFormulario;
    std::vector<C> v{
        C{"PeriodoContable", "PERCON", 1, -2, TeEdit, Texto, 5, "Periodo"}.EnPunto(8, Y, 0, Ancho).Con(McSoloMostrar),
        C{"SerieContable", "SERCON", 1, -2, TeEdit, Texto, 5, "Serie"}.EnPunto(XSerie, Y, 0, 40).Con(McSoloMostrar),
        C{"DocumentoContable", "DOCCON", 1, -2, TeEdit, Entero, 8, "Documento"}.EnPunto(XDocumento, Y, 0, 65).Con(
            McSoloMostrar)};
    for (const MarcaLinea& m : Marcas) v.push_back(C{m.Nombre, m.Campo, 1, -2, TeCheck, Texto, 1, ""}.Con(McOculto));
    return v;
}

void PrepararBusquedaVencimientos(const CamposCreados& Controles, const QStringList& Vistas) {
    Controles["Condiciones"]->SetItems(Vistas);
    Controles["Condiciones"]->EntradaenCombo();
    Controles["Orden"]->SetItems(
        {QStringLiteral("Por fecha vto."), QStringLiteral("Por Fecha Cobro"), QStringLiteral("Por factura")});
    Controles["Orden"]->EntradaenCombo();
    const TAplicacion* app = ObtenerAplicacion();
    const bool contable = app && app->ExisteAplicacion[8];
    for (const char* n : {"PeriodoContable", "SerieContable", "DocumentoContable"})
        Controles[QString::fromLatin1(n)]->setVisible(contable);
}

void ColumnasVencimientos(TTabla& Tabla, const std::vector<ColumnaMarcas>& Columnas, const QString& Clases) {
    for (const ColumnaMarcas& c : Columnas)
        Tabla.AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    Tabla.Columnas = Clases;
}

void SoltarListaVencimientos(TBarra& Barra, TTabla& Tabla) {
    Barra.FicheroDataSet = nullptr;
    Barra.QueryComun = nullptr;
    Tabla.SetDataSet(nullptr);
}

void QuitarOrdenGrid(TTabla& Tabla) {
    if (Tabla.ColumnaOrdenacion != 0) Tabla.TitleClick(0);
}

void VaciarListaVencimientos(TTabla& Tabla, db::TTablaMemoria& FicBarra, TBarra& Barra) {
    QuitarOrdenGrid(Tabla);
    FicBarra.Vaciar();
    Barra.NuevoMaestro(false);
    Tabla.Refrescar();
}

void ReordenarListaVencimientos(TTabla& Tabla, TBarra& Barra,
                                const std::function<void(const std::function<void(const QString&)>&)>& Reordenar) {
    Barra.NuevoMaestro(false);
    AbrirMensaje(QStringLiteral("Ordenando datos..."), false);
    Reordenar([](const QString& l) { ActualizarMensaje(l); });
    CerrarMensaje();
    Tabla.Refrescar();
}

int UltimaLineaVencimiento(db::TTablaMemoria& FicBarra) {
    int maximo = 0;
    for (FicBarra.First(); !FicBarra.Eof(); FicBarra.Next()) maximo = std::max(maximo, FicBarra.Valor("LIN").toInt());
    return maximo + 1;
}

bool LeerLineaVencimiento(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, const QStringList& Claves,
                          const QVariantList& Valores) {
    if (!FicBarra.Locate(Claves, Valores)) return false;
    Linea->SetVe(FicBarra.Valor("LIN").toInt());
    Barra.SalidaCampoClave(1, Linea);
    return true;
}

void MostrarVencimientosFactura(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, int Factura, int Recibo,
                                const std::function<void()>& Buscar) {
    FicBarra.Vaciar();
    Barra.NuevoMaestro(false);
    Buscar();
    LeerLineaVencimiento(Barra, FicBarra, Linea, {QStringLiteral("FAC"), QStringLiteral("COD")}, {Factura, Recibo});
}

void LineaVecinaVencimiento(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, bool Anterior,
                            int Alcance) {
    const int lin = Linea->Ve();
    const auto leer = [&](int n) { return LeerLineaVencimiento(Barra, FicBarra, Linea, {QStringLiteral("LIN")}, {n}); };
    if (Anterior) {
        for (int n = lin - 1; n >= 1; --n)
            if (leer(n)) return;
        return;
    }
    for (int n = lin + 1; n <= lin + Alcance; ++n)
        if (leer(n)) return;
    Barra.NuevoMaestro(true);
}

int AnoActualVencimientos() { return QDate::currentDate().year(); }

int HoyVencimiento() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

void GrabarLineaVencimiento(const std::function<int()>& Escribir, int& ReciboLocalizar, bool& BuscarTrasCargar) {
    try {
        if (const int resto = Escribir(); resto != 0) ReciboLocalizar = resto;
    } catch (const db::ErrorBD&) {
        BuscarTrasCargar = false;
        throw;
    }
}

void PonerCuentaVencimiento(const CamposCreados& Controles, const char* Campo, int Cuenta) {
    const QString campo = QString::fromLatin1(Campo);
    Controles[campo]->SetVe(Cuenta);
    // The account's name beside the code follows the code put there.
    try {
        Controles.Consulta(campo)->LeerFichero();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

void SalidaSerieVencimiento(const CamposCreados& Controles, const std::function<bool(const QString&)>& Existe,
                            const std::function<int(int, const QString&, int)>& Siguiente, const char* Despues) {
    TEntrada* serie = Controles["Serie"];
    const QString ser = serie->Text().trimmed();
    try {
        if (Existe(ser)) {
            Controles["Recibo"]->SetVe(Siguiente(Controles["Ano"]->Ve(), ser, Controles["Factura"]->Ve()));
            Controles[QString::fromLatin1(Despues)]->Foco();
            return;
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    ui::Avisos().Aviso(QStringLiteral("Serie inexistente"), QString());
    serie->SetText(QString());
    serie->Foco();
}

}  // namespace vkt
