#pragma once
// The three Facebook records kept across restarts (the login, the signed-in user's profile and
// the permission list), in memory and in the preferences under "FacebookCache" + the record's
// class name. The login holds the access token: it is sealed at rest like the other
// credentials, and a plain value left by an earlier installation is sealed when first read.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "data/saves/Prefs.h"
#include "social/facebook/FacebookNodes.h"

namespace brenmoor {

class IFacebookCache {
public:
    virtual ~IFacebookCache() = default;
    virtual void ClearAll() = 0;
    virtual bool HasPermissions() const = 0;
    virtual void SetPermissions(const FacebookPermissionsNode& node) = 0;
    virtual std::shared_ptr<const FacebookPermissionsNode> GetPermissions() const = 0;
    virtual bool HasUser() const = 0;
    virtual void SetUser(const FacebookUserNode& node) = 0;
    virtual std::shared_ptr<const FacebookUserNode> GetUser() const = 0;
    virtual std::shared_ptr<const FacebookLoginNode> GetLogin() const = 0;
    virtual void SetLogin(const FacebookLoginNode& node) = 0;
};

class FacebookCache final : public IFacebookCache {
public:
    static constexpr const char* PREFIX = "FacebookCache";

    FacebookCache() : store(PREFIX) {}

    JsonPlayerPrefStorage store;

    // The node in memory, else the one in the preferences (read again on every call until the
    // next SetNode), else none.
    template <class T>
    std::shared_ptr<const T> GetNode() const {
        auto found = cachedNodes.find(ClassName<T>());
        if (found != cachedNodes.end()) return std::dynamic_pointer_cast<const T>(found->second);
        if constexpr (std::is_same_v<T, FacebookLoginNode>) {
            return ReadLogin();
        } else {
            std::unique_ptr<T> stored = store.Retrieve<T>();
            return std::shared_ptr<const T>(std::move(stored));
        }
    }
    template <class T>
    bool HasNode() const {
        if (cachedNodes.count(ClassName<T>()) != 0) return true;
        return store.Has<T>();
    }
    template <class T>
    void ClearNode() {
        store.Clear<T>();
        cachedNodes.erase(ClassName<T>());
    }
    // Keeps a copy of the node (read back from its own JSON text).
    template <class T>
    void SetNode(const T& node) {
        std::shared_ptr<T> copy = JsonNode::Create<T>(node.ToJSONString());
        cachedNodes[ClassName<T>()] = copy;
        if constexpr (std::is_same_v<T, FacebookLoginNode>)
            WriteLogin(node);
        else
            store.Store(node);
    }

    void ClearAll() override;
    bool HasPermissions() const override { return HasNode<FacebookPermissionsNode>(); }
    void SetPermissions(const FacebookPermissionsNode& node) override { SetNode(node); }
    std::shared_ptr<const FacebookPermissionsNode> GetPermissions() const override {
        return GetNode<FacebookPermissionsNode>();
    }
    bool HasUser() const override { return HasNode<FacebookUserNode>(); }
    void SetUser(const FacebookUserNode& node) override { SetNode(node); }
    std::shared_ptr<const FacebookUserNode> GetUser() const override { return GetNode<FacebookUserNode>(); }
    std::shared_ptr<const FacebookLoginNode> GetLogin() const override { return GetNode<FacebookLoginNode>(); }
    void SetLogin(const FacebookLoginNode& node) override { SetNode(node); }
    bool HasLogin() const { return HasNode<FacebookLoginNode>(); }
    void ClearLogin() { ClearNode<FacebookLoginNode>(); }
    void ClearUser() { ClearNode<FacebookUserNode>(); }
    void ClearPermissions() { ClearNode<FacebookPermissionsNode>(); }

private:
    template <class T>
    static std::string ClassName() {
        return std::string(engine::ClassOf<T>().ShortName());
    }
    std::shared_ptr<const FacebookLoginNode> ReadLogin() const;
    void WriteLogin(const FacebookLoginNode& node) const;

    std::map<std::string, std::shared_ptr<JsonNode>> cachedNodes;
};

}  // namespace brenmoor
