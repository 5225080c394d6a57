#pragma once

#include "ddt/DdtRecord.h"
#include "warehouse/ProductRecord.h"

// The record fields behind the exported columns, in the order of the columns,
// written out here so that a slip in the export's own tables shows.
inline const ProductRecord::Index kProductColumns[] = {ProductRecord::Codice, ProductRecord::Tipologia,
    ProductRecord::Marca, ProductRecord::Modello, ProductRecord::Descrizione, ProductRecord::Accessori,
    ProductRecord::Fornitore, ProductRecord::Recapiti, ProductRecord::Data, ProductRecord::Documento,
    ProductRecord::Ordine, ProductRecord::Giacenza, ProductRecord::Costo, ProductRecord::Valore, ProductRecord::Prezzo,
    ProductRecord::PercIva, ProductRecord::Prezzo_con_Iva, ProductRecord::Collocazione, ProductRecord::Altezza,
    ProductRecord::Larghezza, ProductRecord::Lunghezza, ProductRecord::Scadenza, ProductRecord::Note};

inline const DdtField kDocumentColumns[] = {DdtField::NumFatt, DdtField::Data, DdtField::Ditta, DdtField::CittaDitta,
    DdtField::IvaDitta, DdtField::CodFiscDitta, DdtField::Cliente, DdtField::ViaCliente, DdtField::CapCliente,
    DdtField::CittaCliente, DdtField::ProvCliente, DdtField::IvaCliente, DdtField::CodFiscCliente,
    DdtField::Riferimenti, DdtField::Pagamento, DdtField::Banca, DdtField::Iban, DdtField::TotImponibile,
    DdtField::PercIva, DdtField::TotImposta, DdtField::TotIva, DdtField::TotEsente, DdtField::TotFattura,
    DdtField::Note, DdtField::Saldata};
