#pragma once
// Adds the contacts of a vCard or CSV file to a book: reads the device in
// bounded steps and files every contact the way the text import files its
// records (the book's limit, held records included; the pick lists).

#include "settings/ContactText.h"
#include "settings/ExchangeFormat.h"
#include "settings/TextImport.h"

#include <QIODevice>

namespace vb {

class ContactImport {
public:
    // format is VCard or Csv.
    static TextImport::Counts read(QIODevice& device, ExchangeFormat format,
                                   const IncludedFields& included, TextImport::Target& target);
};

} // namespace vb
