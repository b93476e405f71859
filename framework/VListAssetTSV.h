#pragma once

#include "TSVTable.h"
#include "VListAssetT.h"

#include <memory>
#include <string>
#include <vector>

namespace game
{

/// A design table: a list asset whose rows are imported from tab-separated text (format in TSVTable).
/// T has a constructor without arguments and implements ISupportTSV2 or ISupportTSV.
template <class T>
class VListAssetTSV : public VListAssetT<T>
{
public:
    /// Replaces the rows by those of `tsv` through the value setter (which raises the change event) and
    /// returns true. A bool or number cell of 1024 characters or more throws std::out_of_range and the
    /// asset keeps its old rows; the caller names the table file.
    virtual bool FromTSV(const std::string& tsv)
    {
        auto rows = std::make_shared<std::vector<T>>(TSVTable::ReadRows<T>(tsv, this->defaultListSize));
        this->SetValue(std::move(rows));
        return true;
    }

    /// The rows written back, one line each, without a header line.
    virtual std::string ToTSV() { return TSVTable::WriteRows(*this->GetList()); }
};

} // namespace game
