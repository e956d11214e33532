#include "data/items/BaseItem.h"

#include <unordered_set>

#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

namespace {
struct UniqueIdState {
    int nextId = -1;
    std::unordered_set<int> usedIds;
};
UniqueIdState& IdState() {
    static UniqueIdState state;
    return state;
}
}  // namespace

int UniqueIdCreator::GetNextNegativeId() {
    UniqueIdState& s = IdState();
    // Stops at INT32_MIN at worst; two billion live items cannot exist.
    while (s.usedIds.count(s.nextId) > 0 && s.nextId > INT32_MIN) --s.nextId;
    s.usedIds.insert(s.nextId);
    return s.nextId;
}

void UniqueIdCreator::RegisterExistingId(int id) { IdState().usedIds.insert(id); }
void UniqueIdCreator::UnregisterId(int id) { IdState().usedIds.erase(id); }
void UniqueIdCreator::Reset() {
    IdState().nextId = -1;
    IdState().usedIds.clear();
}
bool UniqueIdCreator::IsUsed(int id) { return IdState().usedIds.count(id) > 0; }

BaseItem::BaseItem(const ItemDescription* itemDescription) : _itemDescription(itemDescription) {
    if (itemDescription == nullptr) return;
    for (const auto& componentDescription : itemDescription->componentDescriptions) {
        if (!componentDescription) continue;
        std::unique_ptr<ItemComponent> component = componentDescription->CreateItemComponent();
        if (!component) continue;
        component->item = this;
        components.push_back(std::move(component));
    }
}

BaseItem::~BaseItem() = default;

int BaseItem::uid() {
    if (_uid == 0) _uid = UniqueIdCreator::GetNextNegativeId();
    return _uid;
}

StackableComponent* BaseItem::stackableComponent() {
    if (_stackableComponent == nullptr) _stackableComponent = FindComponent<StackableComponent>();
    return _stackableComponent;
}

int BaseItem::GetCount() {
    StackableComponent* stack = stackableComponent();
    return stack != nullptr ? stack->count() : 1;
}

std::unique_ptr<ItemNode> BaseItem::WriteSaveDataImpl() { return std::make_unique<ItemNode>(); }

std::unique_ptr<ItemNode> BaseItem::WriteItemNode() {
    std::unique_ptr<ItemNode> node = WriteSaveDataImpl();
    node->id = _itemDescription != nullptr ? _itemDescription->id : 0;
    node->uid = uid();
    std::vector<std::unique_ptr<ItemComponentNode>> componentNodes;
    for (const auto& component : components) {
        std::unique_ptr<JsonNode> written = component->WriteSaveData();
        auto* componentNode = dynamic_cast<ItemComponentNode*>(written.get());
        if (componentNode == nullptr) continue;
        componentNode->id = component->description != nullptr ? component->description->id : 0;
        written.release();
        componentNodes.emplace_back(componentNode);
    }
    node->components = std::move(componentNodes);
    return node;
}

std::unique_ptr<JsonNode> BaseItem::WriteSaveData() { return WriteItemNode(); }

void BaseItem::ReadSaveData(const JsonNode& node) {
    if (auto* itemNode = dynamic_cast<const ItemNode*>(&node)) {
        if (itemNode->uid != 0) {
            _uid = itemNode->uid;
            UniqueIdCreator::RegisterExistingId(_uid);
        }
        if (itemNode->components) {
            for (const auto& componentNode : *itemNode->components) {
                if (!componentNode) continue;
                for (const auto& component : components) {
                    if (component->description != nullptr && component->description->id == componentNode->id) {
                        component->ReadSaveData(*componentNode);
                        break;
                    }
                }
            }
        }
        ReadSaveDataImpl(*itemNode);
    } else if (auto* resultNode = dynamic_cast<const IServerResultItemNode*>(&node)) {
        if (resultNode->uid() != 0) {
            _uid = resultNode->uid();
            UniqueIdCreator::RegisterExistingId(_uid);
        }
        ReadSaveDataImpl(*resultNode);
    }
}

int32_t GetItemNodeCount(const ItemNode& itemNode) {
    if (itemNode.components) {
        for (const auto& c : *itemNode.components)
            if (auto* stack = dynamic_cast<const StackableComponentNode*>(c.get())) return stack->count;
    }
    return 1;
}

}  // namespace brenmoor
