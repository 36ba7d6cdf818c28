#pragma once
// Which of a contact's addresses, telephone numbers and e-mail addresses the
// book keeps, by one rule for vCard and CSV files alike. For the address,
// each telephone field and the e-mail address the work one comes first, then
// one of no place, then the home one, then any other; among equals the one
// marked preferred (PREF, a web mail's "*"), the lower PREF number first;
// then the first in the file.
//
// A voice number goes to Phone 2 when it is a home number, else to Phone 1;
// a mobile number to Cellular, a fax number to Fax. A voice or mobile number
// that its field has no room for goes to the first of Phone 1, Phone 2 and
// Cellular left free, the better ones first; a fax number has nowhere else
// to go.
//
// Texts are kept as read and converted to the book's code page only once
// chosen, so that only characters that reach the book are counted.

#include "settings/ContactText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>
#include <vector>

namespace vb {

class ContactChoice {
public:
    enum class Place { Work, None, Home, Other }; // in the order of preference
    enum class Medium { Voice, Cell, Fax };
    static constexpr int kNoPref = 101; // beyond the 1..100 that PREF takes

    struct Kind {
        Place place = Place::None;
        Medium medium = Medium::Voice;
        int pref = kNoPref;
    };
    // A text as the file gives it: UTF-8 (or Windows-1252 where it is not
    // valid UTF-8) when utf8, else Windows-1252.
    struct Text {
        QByteArray bytes;
        bool utf8 = true;
    };
    // Street, extended address, city, region, postal code, country.
    using Address = std::array<Text, 6>;
    // For each field, where in the file its chosen text came from, as the
    // caller numbered it when adding; -1 when no candidate filled it.
    using Origins = std::array<int, FieldCatalog::kFieldCount>;

    // The kind that type words name ("work,voice", "HOME FAX", "* Mobile",
    // "pref"), with a PREF number given apart (vCard 4.0).
    static Kind kindOf(QByteArrayView words, int pref = kNoPref);

    // In the order of the file; origin is the caller's name for the place
    // in the file the text comes from.
    void addAddress(const Kind& kind, Address address, int origin = -1);
    void addPhone(const Kind& kind, Text number, int origin = -1);
    void addEmail(const Kind& kind, Text address, int origin = -1);

    // Puts the chosen texts into the fields that are still empty (a field
    // of its own in the file wins); counts the characters that became "?".
    // With origins, tells where each placed text came from.
    void place(ContactTexts& texts, int& replaced, Origins* origins = nullptr) const;

private:
    template <class T> struct Candidate {
        Kind kind;
        int order;
        T value;
        int origin;
        // Place, then preference, then order.
        bool beats(const Kind& k, int o) const {
            if (kind.place != k.place)
                return kind.place < k.place;
            if (kind.pref != k.pref)
                return kind.pref < k.pref;
            return order < o;
        }
    };
    using Number = Candidate<Text>;
    template <class T>
    void keepBest(std::optional<Candidate<T>>& best, const Kind& kind, T value, int origin);

    int m_order = 0;
    std::optional<Candidate<Address>> m_address;
    std::optional<Number> m_email;
    std::optional<Number> m_fax;
    // Phone 1, Phone 2, Cellular: the best three numbers of each, best
    // first. No more can reach a field: the first takes it, and at most two
    // others find room elsewhere.
    std::array<std::vector<Number>, 3> m_voice;
};

} // namespace vb
