#pragma once
// "Generador de Informes": the design of one saved user listing (a row of
// "InformesX", see InformesUsuario.h) in entry fields: the data file, up to
// 10 columns with their related fields, 4 filters or a free condition, the
// title and the page. Its outputs run the design to the screen, the
// printer, a PDF file (the listing component), a spreadsheet file or one
// merged document per record printed on the graphics printer.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/Entrada.h"
#include "reporting/Informe.h"

class QPushButton;

namespace vkt {

class TAplicacion;
class TEntrada;
namespace db {
class TTablaMemoria;
}

// A design's ordering list: the field of every column whose "Or." box is
// ticked, in column order, comma-separated.
QString OrdenInformeUsuario(const std::array<QString, 11>& Campos, const std::array<bool, 11>& Ordenado);

// One filter of a design as the window holds it.
struct FiltroInforme {
    QString Campo;        // empty: not used
    int Comparacion = 0;  // 1 "=" ... 6 "<="
    TEntradaTipo Tipo = Texto;
    QVariant Valor;       // typed by Tipo: text, integer or double
    int Relacion = 0;     // joining with the next: 0 stop, 1 AND, 2 OR
};
// The condition of the four filters, each value written as a literal the
// data layer binds as a parameter (texts quoted, numbers with a point);
// empty when no filter is used.
QString CondicionFiltros(const std::array<FiltroInforme, 5>& Filtros);
// The reason a free condition is refused ("; " or more than one
// statement); empty when it can run.
QString RevisarSentenciaSQL(const QString& Sentencia);

class TVentanaQuery : public QDialog {
public:
    TVentanaQuery(TAplicacion& Aplicacion, db::TTablaMemoria& InformesX, QWidget* Padre = nullptr);
    ~TVentanaQuery() override;

    bool Modificado = false;
    std::unique_ptr<db::TTablaMemoria> DSFicheros, DSCampos;
    int Relacionados = 0;
    std::array<int, 11> FicRelacion{};
    std::array<std::unique_ptr<db::TTablaMemoria>, 11> DSRel;
    // How many field catalogues of related files the window has loaded.
    int CatalogosRelacionadosCargados = 0;

    TInforme Informe1;
    TEntrada *Fichero = nullptr, *Titulo = nullptr, *Orientacion = nullptr, *Tamano = nullptr,
             *Interlineado = nullptr, *SentenciaSQL = nullptr, *Informe = nullptr, *NombreAplicacion = nullptr;
    std::array<TEntrada*, 11> Campo{}, Descripcion{}, Posicion{}, Ordenado{}, Encabezado{}, TotalG{}, Total{},
        CampoRelacionado{}, FicheroRelacion{}, EnlaceA{}, EnlaceB{};
    std::array<TEntrada*, 5> CampoIncluido{}, Comparacion{}, Valor{};
    std::array<TEntrada*, 4> Relacion{};
    std::array<QPushButton*, 8> Botones{};  // by function code (1, 2, 4, 6, 7)

    // ---- handlers ----
    void FicheroSalidaconCambio();
    void CamposSalidaconCambio(int Columna);
    void CampoIncluidoSalidaconCambio(int Filtro);
    void CampoModificado() { Modificado = true; }
    bool Barra1ComprobarListado();
    void EjecutarFuncion(int Funcion);

    void PrepararCamposInforme();
    void CargarDefinicionInforme();
    // The window to the listing's row; false (a message shown, nothing
    // stored) for a text the file cannot hold or a value longer than its field.
    bool GrabarDefinicionInforme();

    // ---- the design as the window holds it ----
    int FicheroElegido() const;
    QString CampoColumna(int i) const;
    QString CampoRelacionadoColumna(int i) const;
    QString CampoFiltro(int i) const;
    // Choosing by code, as the user does in the lists (the change handlers run).
    void ElegirFichero(int Codigo);
    void ElegirCampo(int Columna, const QString& Codigo);
    void ElegirCampoRelacionado(int Columna, const QString& Codigo);
    void ElegirCampoFiltro(int Filtro, const QString& Codigo);
    QStringList CamposOfrecidos(int Columna) const;  // codes the column list offers

    QString OrdenListado() const;
    QString CondicionListado() const;
    std::array<FiltroInforme, 5> Filtros() const;

    // ---- outputs ----
    void Listar(int Tipo);
    void GenerarHojaExcel();
    void ImprimirDocumentos();
    // The spreadsheet file of the listing (temporary folder, listing code).
    QString FicheroHoja() const;

protected:
    // Closing after a change asks whether to store the design.
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int TipoCampo(const QString& Campo) const;
    int LongitudCampo(const QString& Campo) const;
    bool PosicionarCampo(const QString& Campo) const;
    db::TTablaMemoria* CatalogoRelacionado(int Fichero);
    void MostrarRelacionado(int i, int FicheroEnlazado);
    void LlenarCampos();
    void Vaciar();

    TAplicacion& a_;
    db::TTablaMemoria& informes_;
    std::vector<int> ficheros_;            // codes of the Fichero list
    std::vector<QString> campos_;          // codes of the column and filter lists
    std::array<std::vector<QString>, 11> relacionados_;  // codes of each related list
    std::vector<TEntrada*> entradas_;  // every entry field of the window
    bool cargando_ = false;
};

class TFormularioQuery {
public:
    TFormularioQuery(TAplicacion& Aplicacion, class TVentanaInformes& Lista) : a_(Aplicacion), lista_(Lista) {}
    QString NumeroInforme;
    // Called with the window before it is shown (tests drive it from here).
    std::function<void(TVentanaQuery&)> AlMostrar;
    bool Execute();

private:
    TAplicacion& a_;
    TVentanaInformes& lista_;
};

// The text of merge field Campo ("009_", "013_" or "025_" + a field code
// marked for letters, CamposCarta) for one record: the value of that field
// among Campos; empty for a field that matches nothing.
QString TextoCombinacion(const QString& Campo, const QStringList& Campos, const QVariantList& Valores,
                         const QStringList& CamposCarta);

}  // namespace vkt
