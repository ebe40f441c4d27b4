#pragma once
// "Busqueda de Articulos": finds articles by free text and by family,
// subfamily, brand, supplier and active state, lists them in a grid and
// gives back the code of the one the user picks. The document forms put the
// returned code into their article field.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;

// What the user asked for. Estado: 1 active articles (0 too), 2 inactive
// ones, 3 all of them.
struct FiltroBusquedaArticulos {
    QString Texto;
    int Familia = 0, Subfamilia = 0, Marca = 0, Proveedor = 0;
    int Estado = 1;
};

// Whether there is something to search by: some text, a family or a brand. A
// subfamily needs its family, and a supplier alone is no filter either.
bool HayFiltroBusqueda(const FiltroBusquedaArticulos& Filtro);

// The words of the text, split at every blank; empty words are dropped.
QStringList PalabrasBusqueda(const QString& Texto);

// Whether Palabra occurs anywhere in Valor, whatever the case of either
// (accented letters and "ñ" included); quotes and "%" are plain characters.
bool ContienePalabra(const QString& Valor, const QString& Palabra);

// The search statement over the articles table and the supplier references
// table: its lines and the values bound to its "?" marks. Each word narrows
// the rows through a broad pattern; the exact test of the words is made on
// the rows read (BuscarArticulosEn). On the desktop kind (Paradox true) the
// supplier condition goes in the WHERE part instead of the join.
struct ConsultaBusquedaArticulos {
    QStringList Lineas;
    QVariantList Parametros;
};
// With TablaIndice (the word index, data/IndiceArticulos.h) a word of three
// characters or more narrows the rows through the index instead: only the
// articles holding every trigram of the word (in their own columns or in a
// reference of the supplier searched) are read.
ConsultaBusquedaArticulos ComponerBusquedaArticulos(const FiltroBusquedaArticulos& Filtro,
                                                    const QString& TablaArticulos, const QString& TablaReferencias,
                                                    bool Paradox, const QString& TablaIndice = QString());

// The result table "FicBarra_BusquedaArticulos": code as key, description,
// reference and inactive mark.
std::unique_ptr<db::TTablaMemoria> CrearResultadoBusqueda();

// Runs the search on the company's data files 9 and 27 into Resultado
// (emptied first), one row per article in code order. Cancelado, when given,
// sees each article's name and stops the walk by answering true. Returns the
// number of articles taken. ErrorBD when the files cannot be read. The word
// index serves when the engine keeps one (ConIndice false: never, the plain
// scan); the rows taken are the same either way. A missing index is built
// first (RehacerIndice false: not here, the search scans).
int BuscarArticulosEn(const FiltroBusquedaArticulos& Filtro, db::TTablaMemoria& Resultado,
                      const std::function<bool(const QString& Nombre)>& Cancelado = {}, bool ConIndice = true,
                      bool RehacerIndice = true);

class TVentanaBusquedaArticulos : public QDialog {
public:
    explicit TVentanaBusquedaArticulos(QWidget* padre = nullptr);
    ~TVentanaBusquedaArticulos() override;

    TBarra *Barra1, *Barra2;
    TEntrada *Estado, *TextoABuscar;
    TEntradaConsulta *Familia, *Subfamilia, *Marca, *Proveedor;
    TTabla* Tabla1;
    TEntrada* Codigo;

    int Articulo = 0;
    bool PrimerPaso = false;
    db::TTablaMemoria* FicBarra = nullptr;  // held in the application's open-file table
    int NFicBarra = 0;

    void FormActivate();
    void EstadoSalidaconCambio();
    void Barra1Funcion(unsigned char Funcion);
    void Barra1DespuesdeLeer();
    void BuscarArticulos();
    // Releases the result table (also done by the destructor).
    void CerrarResultado();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<db::TTablaMemoria> propio_;  // when the application could not take it
};

class TFormularioBusquedaArticulos {
public:
    int Articulo = 0;  // the code picked; 0 when the window closed without one
    // Shows the window modally; false in practice: read Articulo.
    bool Execute();
};

}  // namespace vkt
