#pragma once
// The chest service's reports of the chest queue, as the queued chests make them themselves.
// The chest service implements it; the composition root installs the current one. Without one
// nothing is reported.
namespace brenmoor {

class ChestItem;
class QueuedChestItem;

class IChestQueueReports {
public:
    virtual ~IChestQueueReports() = default;
    virtual void StartQueuedChest(const QueuedChestItem& queuedChestItem) = 0;
    virtual void OpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) = 0;
    virtual void BuySkipToOpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) = 0;
    virtual void QueueChest(const QueuedChestItem& queuedChestItem) = 0;
    virtual void RemoveExcessQueuedChest(const QueuedChestItem& queuedChestItem) = 0;

    static IChestQueueReports* current() { return Current(); }
    static void SetCurrent(IChestQueueReports* reports) { Current() = reports; }

private:
    static IChestQueueReports*& Current() {
        static IChestQueueReports* reports = nullptr;
        return reports;
    }
};

}  // namespace brenmoor
