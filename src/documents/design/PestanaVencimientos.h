#pragma once
// The schedule tab the invoice windows share (sales receipts or collections,
// purchase payments): the list with its two buttons, the schedule of the
// boxes on screen (date, party, payment method, TOTAL), the stored rows of a
// document shown, the sum and the rest still pending, opening and printing
// the selected row, the rows a new document stores on its first save and
// what its delete does with them, and the rows a later save replaces when
// the total no longer matches them.

#include "documents/modVencimientos.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class frmDocumento;
class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

class PestanaVencimientos {
public:
    // The parts of the window it reads: the party's box and the work's box (-1 none).
    struct Cajas {
        int parte = 4;
        int obra = -1;
    };
    // Lays the list (at 0,0 of 'rejilla') and the buttons btnBuscar_9 and
    // btnBuscar_10 with their tool tips; the two amounts are the window's.
    PestanaVencimientos(frmDocumento& ventana, QGridLayout* rejilla, Cajas cajas, const QString& consejoMostrar,
                        const QString& consejoImprimir, QLabel* suma, QLabel* pendiente);

    QTreeWidget* lista = nullptr;
    QPushButton* btnMostrar = nullptr;   // btnBuscar(9)
    QPushButton* btnImprimir = nullptr;  // btnBuscar(10)

    // The table of the window's kind; nullptr for a kind without one.
    const tipos::TablaMovimientos* Tabla() const;
    // The schedule of the boxes as they stand; an empty or unknown payment method schedules nothing.
    void Calcular();
    // The foot shown again, with totals or empty: the schedule follows it
    // (Calcular), or is emptied with it. A stored document being shown gets
    // none: its own rows are read next (Leer).
    void TotalesMostrados(bool conTotales);
    // The stored rows of a document.
    void Leer(std::int32_t numero);
    void Vaciar();
    void Sumar();
    // F6 and the double click: the selected row in the receipt and payment window.
    void Abrir();
    // F8: the selected row printed with the table's first format.
    void ImprimirSeleccionado();
    // F6 and F8 while the list has rows; true when taken.
    bool Tecla(int tecla, Qt::KeyboardModifiers mayusculas);
    // Inside the save's transaction of a new document.
    void Escribir(std::int32_t numero) const;
    // Before the transaction of a stored document's save: when the total on
    // screen no longer equals the sum of its stored rows, says so, names the
    // rows paid or in a remittance (they stay) and asks whether the pending
    // ones are replaced (CalcularSustitucion), or says why they cannot be:
    // nothing left to charge, or no schedule. Then, inside the transaction,
    // the rows still pending and free there are replaced by the schedule of
    // what the others leave, worked out from those rows before any is
    // deleted; when it cannot be made they all stay.
    void PreguntarSustituir(std::int32_t numero, const QString& documento);
    void Sustituir(std::int32_t numero) const;
    // After the save: names the rows offered for replacement that another
    // program paid, remitted, deleted or took for its running remittance
    // before the save's transaction, and says why none was replaced when
    // those left nothing to charge.
    void AvisarApartados();
    // The delete's question, asked before its transaction with the rows paid
    // or in a remittance named, then its step inside it: rows deleted on Yes,
    // on No kept with their document's number. A document with a receipt
    // another program's running remittance holds is not deleted at all: the
    // question says so instead (false: no delete), and the step, which
    // reads them again, throws (3045) with the transaction still open.
    bool PreguntarEliminar(const QString& pregunta, std::int32_t numero);
    void Eliminar(std::int32_t numero) const;

    const std::vector<Vencimiento>& Filas() const { return filas_; }

private:
    std::vector<VencimientoGuardado> LeerGuardados(std::int32_t numero) const;
    exacto::Decimal TotalPantalla() const;
    DatosVencimientos DatosPantalla(std::int32_t numero) const;
    void Mostrar(const std::vector<Vencimiento>& filas);

    frmDocumento& ventana_;
    Cajas cajas_;
    QLabel* suma_;
    QLabel* pendiente_;
    std::vector<Vencimiento> filas_;  // the schedule on screen, which a new document stores
    BajaVencimientos baja_;  // the delete's question's rows and answer
    bool sustituir_ = false;
    std::vector<std::int32_t> ofrecidos_;           // the pending rows the question offered
    mutable std::vector<std::int32_t> apartados_;   // of those, the ones the save found changed
    mutable QStringList apartadosTomados_;          // and the ones it found held by a remittance
    mutable QString sinSustituir_;                  // why the save replaced none after all
};
