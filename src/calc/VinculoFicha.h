#pragma once
// How a master record is tied to the articles and documents its figures count,
// and the words of its window, as the figure engines and the tabs share them.

#include <QString>
#include <functional>

// How the articles are tied to the window's record, and the words of the
// window that the tabs put into their titles and messages.
struct VinculoFicha {
    QString tabla;          // the window's table: "Familias", "Tipos de Impuestos"
    QString campoArticulo;  // the [Articulos] field holding its code: "Familia", "Tipo Impuesto"
    QString titulo;         // the window's caption, title of the tab's messages
    QString textoDe;        // noun word 2: "de la ", "del "
    QString textoNombre;    // noun word 1: "familia ", "tipo de impuesto "
    std::function<QString()> codigo;  // text of the code box bdCampo(0)
    std::function<QString()> nombre;  // text of the name box bdCampo(1)
};
