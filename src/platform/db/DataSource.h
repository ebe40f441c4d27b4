#pragma once
// A data source binds a dataset to the controls that show it.
namespace vkt::db {

class TDataSet;

class TDataSource {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr) : dataSet_(dataSet) {}
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* d) { dataSet_ = d; }

private:
    TDataSet* dataSet_;
};

}  // namespace vkt::db
