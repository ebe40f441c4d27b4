#pragma once
// TEntradaConsulta: the lookup field. A caption, an edit box with the code of
// a record of another data file, a lookup button ".. F12" and a read-only box
// with the description of that record. The code is checked against its data
// file whenever it changes while the field belongs to a record bar; the
// button opens the record-lookup window through the service that the window
// installs (VentanaConsulta).
#include <QVariant>
#include <functional>
#include <optional>

#include "controls/EnlaceBarra.h"
#include "controls/Entrada.h"

namespace vkt {

namespace db {
class TTablaBD;
class TTablaMemoria;
}  // namespace db

enum TTipoConsulta { ecTexto, ecEntero, ecEnteroLargo, ecNIF };
// Rule that refuses inactive records of the looked-up file.
enum TEntradaEspecial { eaNinguna, ecEmpresa, ecSubcuenta, ecUsuario };

class TEntradaConsulta;

// What the lookup button hands to the record-lookup window and gets back.
struct DatosVentanaConsulta {
    TAplicacion* Aplicacion = nullptr;
    int Fichero = 0;
    QString Campos;  // column list, hidden key columns appended
    int Columna = 0;
    QString CampoClavePrimera, CampoClaveSegunda;
    int TipoPrimero = 0, TipoSegundo = 0;
    QVariant ValorPrimero;
    QString Filtro;
    bool NoInicializar = false, TodosRegistros = false, SinBusqueda = false, Descendente = false, Tactil = false;
    bool PrimeraPasada = false;
    int FichaAcceso = 0;
    db::TTablaMemoria* FicheroDataSet = nullptr;
    // The list's column formats ("0,F,3,N1": column index, format), when the
    // lookup gives its own; else those of the columns' types.
    QString Formatos;
    // in and out
    QVariant CodigoLeido;
    // out
    QVariant Codigo1, Codigo2;
    bool AccesoaFicha = false;
};

class TEntradaConsulta : public TEntrada {
public:
    explicit TEntradaConsulta(QWidget* padre = nullptr);

    // ---- design properties (stored only unless said) ----
    int FicheroSalida = 0;
    QString CampoEntrada1, CampoEntrada2, CampoSalida1, CamposGrid;
    // Column formats of the list window (as TTabla::Columnas); empty: by type.
    QString FormatosGrid;
    QString EntradaSegundaValor;
    // Source of the first key of a two-key lookup: a TEntrada or a lookup field.
    QWidget* EntradaSegundaCampo = nullptr;
    bool NoExiste = false;
    // A field bound to no bar reads its code as a bound one does: the name
    // shows once a code is set or typed, an unknown one typed is refused.
    bool LeerSinBarra = false;
    QString MensajeError;
    QString SQLGrid;  // a write replaces any condition the inactive rule appended
    int FichaAcceso = 0;
    int ColumnaOrden = 0;
    bool NoInicializar = false, TodosRegistros = false, SinBusqueda = false, Descendente = false, Tactil = false;
    bool NoVisualizarBoton() const { return noVisualizarBoton; }
    void SetNoVisualizarBoton(bool Valor);
    bool BotonPequeno() const { return botonPequeno; }
    void SetBotonPequeno(bool Valor);
    // Fonts of both boxes and the button follow the size.
    void SetTamano(TTamano Valor);

    TEntradaEspecial EntradaEspecial() const { return entradaEspecial; }
    // Stores the rule and, for a new one, appends its condition to SQLGrid.
    void SetEntradaEspecial(TEntradaEspecial Valor);
    int WidthSalida() const;
    // Width 1 hides the description box.
    void SetWidthSalida(int Valor);

    // ---- value ----
    TTipoConsulta Tipo() const { return tipoConsulta; }
    void SetTipo(TTipoConsulta Valor);
    // A different text is shown and, with a bar and a looked-up file, read.
    void SetText(const QString& Valor);
    QVariant Valor() const;
    void SetValor(const QVariant& Valor);
    void SetVe(int Valor);
    void SetV(double Valor);
    double V() const { return fV; }

    // ---- bound state, set by RefrescarFicherosTemporales ----
    int EsParadox = 1;
    db::TTablaBD* ConsultaFichero = nullptr;    // desktop kind
    db::TTablaBD* ConsultaFicheroIB = nullptr;  // InterBase kind
    db::TTablaBD* ConsultaFicheroSQL = nullptr; // SQL Server kind
    db::TTablaMemoria* FicheroDataSet = nullptr;
    std::optional<CampoPersistente> CampoFichero, CampoEntradaPrimera, CampoEntradaSegunda, CampoSalida;
    QString ValorSalida;
    bool PrimeraPasada = false, LecturaF12 = false, NoEntrarBoton = false;

    TNotifyEvent OnAntesdeLeer, OnAsignarValor, OnPulsaBoton;

    TBotonGrafico* Boton = nullptr;
    TEditVKT* Salida = nullptr;

    // Reads the code; false when it was refused (not found or inactive) and cleared.
    bool LeerFichero();
    void RefrescarFicherosTemporales();
    void ComprobarNIFEntrada(bool EstaLeyendo, QString& Resultado);
    void AsignarCampoSalida(const QString& ValordeSalida);
    void ClickenBoton();
    void Foco();
    void Pintar() override;
    void ColocarControles();

    // ---- bound control ----
    TTipoEntrada ClaseControl() const override { return TeConsulta; }
    QVariant ValorControl() const override { return Valor(); }
    void PonerValorControl(const QVariant& Valor) override { SetValor(Valor); }
    bool ValorTexto() const override { return tipoConsulta == ecTexto || tipoConsulta == ecNIF; }
    void VaciarControl() override;
    void MostrarLeido(const QVariant& Valor) override;
    // Only once bound to a field of the bar's file.
    bool Escribible() const override { return CampoFichero.has_value(); }
    // Fires OnAsignarValor.
    void TrasLectura() override;
    void FocoControl() override { Foco(); }

    // The record-lookup window; unset until that window registers itself.
    static std::function<void(TEntradaConsulta& Campo, DatosVentanaConsulta& Datos)> VentanaConsulta;
    // Today as yyyymmdd (the user rule compares with it).
    static std::function<int()> Hoy;

protected:
    void DoEnter() override;
    void DoExit() override;
    // The entry field lays out its caption and code box by itself: the
    // button and the description box follow the code box wherever it goes.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QString ValorClaveTexto(const QVariant& valor, const std::optional<CampoPersistente>& campo) const;
    void Vaciar();
    EnlaceBarra* Barra_() const;

    TTipoConsulta tipoConsulta = ecTexto;
    TEntradaEspecial entradaEspecial = eaNinguna;
    void AjustarBoton();
    void ColocarBotonSalida();
    bool colocando = false;
    int widthSalida = 200;
    bool noVisualizarBoton = false, botonPequeno = false;
};

// F12 in a field that stands for a lookup (an article's code as typed, a
// name): with the cursor in Desde, the cursor moves into the lookup and its
// list opens; the row chosen is read as a code typed there. False, with
// nothing done, when the cursor is elsewhere.
bool AbrirConsultaDesde(QWidget* Desde, TEntradaConsulta* Consulta);

}  // namespace vkt
