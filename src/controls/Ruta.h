#pragma once
// TRuta: the captioned field for a folder or a file path, with a button that
// opens the folder chooser or the file-open dialog. A path longer than
// LongitudEdit is refused with a warning and the field emptied.
#include <QDialog>
#include <QToolButton>
#include <functional>

#include "controls/CampoEdicion.h"

class QLabel;
class QTreeView;
class QFileSystemModel;
class QPushButton;

namespace vkt {

enum TTipoRuta { ruCarpeta, ruArchivo };

// The folder chooser window "Selección de carpeta": the folders of the disk
// of the path being chosen (a drive letter is a folder of this machine, and
// the window says which), and a button that makes a new folder inside the
// one selected.
class TVentanaRuta : public QDialog {
public:
    // Raiz: the folder of this machine shown as the root of the tree; Disco:
    // the drive it stands for ("C:"), empty for none.
    explicit TVentanaRuta(QWidget* padre = nullptr, const QString& Raiz = QString(), const QString& Disco = QString());
    QTreeView* Carpetas = nullptr;
    QFileSystemModel* Modelo = nullptr;
    QLabel* Ubicacion = nullptr;   // which real folder the disk is
    QLabel* Seleccion = nullptr;   // the folder selected, as the field will hold it
    QPushButton* NuevaCarpeta = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;
    QString Raiz, Disco;
    // Selects a folder of this machine in the tree (and opens its parents).
    void Seleccionar(const QString& Real);
    // The selected folder of this machine, empty for none.
    QString Seleccionada() const;
    // Makes the folder Nombre inside the selected one (the root when none is
    // selected) and selects it; false, told to the user, when it cannot be
    // made. Asks for the name when Nombre is empty.
    bool CrearCarpeta(QString Nombre = QString());
    // The path as the field holds it: under the disk's letter when the folder
    // is inside its root, otherwise the folder of this machine.
    QString RutaCampo(const QString& Real) const;
    // Replaces the question of the new folder's name while set (tests).
    static std::function<QString()> PedirNombre;
};

// The wrapper of the folder chooser: Execute is True when it closed with OK;
// RutaLeida is the folder last selected in the tree, written as the field
// holds its paths (a folder on drive C: as "C:\REMESAS\").
class TFormularioRuta {
public:
    QString RutaLeida;
    // The field's current path: the chooser opens on its disk and on its
    // deepest folder that exists.
    QString RutaInicial;
    // Called with the window before it is shown modally (tests drive it).
    static std::function<void(TVentanaRuta& Ventana)> AlMostrar;
    // Replaces the window while set (the result and the folder chosen).
    static std::function<bool(QString& Ruta)> Sustituto;
    bool Execute(QWidget* padre = nullptr);
};

class TEntrada;

// The "..." of a path entry field: a folder button inside its box that opens
// the folder chooser on the path typed and writes back the folder chosen
// (then Cambiado runs, for the form to mark its record as changed). Returns
// the button.
QToolButton* AnadirBotonCarpeta(TEntrada* Campo, std::function<void()> Cambiado = {});

class TRuta : public TCampoEdicion {
public:
    enum TTituloPos { ecIzquierda, ecArriba };
    using TiposdeAcceso = vkt::TiposdeAcceso;
    static constexpr TiposdeAcceso ecMaestro = Maestro, ecDetalle = Detalle;

    explicit TRuta(QWidget* padre = nullptr);
    ~TRuta() override;

    TTipoRuta Tipo = ruCarpeta;
    QString FiltroArchivos;
    bool EsParadox = true;
    bool PrimeraPasada = false;

    // Replaces the file-open dialog while set: the file chosen, empty for none.
    static std::function<QString(const QString& Filtro)> DialogoArchivo;

    QToolButton* Boton = nullptr;

    QString Titulo() const { return Etiqueta->text(); }
    void SetTitulo(const QString& Valor);
    TTituloPos TituloPos() const { return tituloPos; }
    void SetTituloPos(TTituloPos Valor);
    int TituloEsp() const { return tituloEsp; }
    void SetTituloEsp(int Valor);
    int Posicionar() const { return posicionar; }
    void SetPosicionar(int Valor);
    int WidthEntrada() const { return widthEntrada; }
    void SetWidthEntrada(int Valor);
    bool NoVisualizarBoton() const { return noVisualizarBoton; }
    void SetNoVisualizarBoton(bool Valor);
    bool BotonPequeno() const { return botonPequeno; }
    void SetBotonPequeno(bool Valor);
    int LongitudEdit() const { return longitudEdit; }
    void SetLongitudEdit(int Valor);
    bool FontGrande() const { return fontGrande; }
    void SetFontGrande(bool Valor);

    void SetText(const QString& Valor);
    void SetValor(const QVariant& Valor) override;
    void Pintar() override;
    void ClickenBoton(QObject* Sender);

    TTipoEntrada ClaseControl() const override { return TeRuta; }

protected:
    void DoEnter() override;
    void DoExit() override;

private:
    void ColocarControles();
    int AnchoBoton() const { return noVisualizarBoton ? 0 : (botonPequeno ? 20 : 30); }
    void SiguienteControl();

    TTituloPos tituloPos = ecIzquierda;
    int tituloEsp = 50;
    int posicionar = 0;
    int widthEntrada = 121;
    bool noVisualizarBoton = false, botonPequeno = false;
    int longitudEdit = 10;
    bool fontGrande = false;
};

}  // namespace vkt
