#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "provider/client/svn_results.h"

namespace harbrook::provider {

// One changed item of a log entry.
struct CChangedPath {
    std::string path;          // repository path of the item
    std::string action;        // change letter as the component gives it
    std::string copyFromPath;  // empty when the item was not copied
    int32_t copyFromRevision = -1;
};

// One revision of a file's log.
struct CHistoryRecord {
    std::string path;      // the tracked path after this revision's copy information
    std::string revision;  // decimal
    std::string date;      // the entry's date text, cut before the first " ("
    std::string author;
    std::string message;
    std::vector<CChangedPath> changedPaths;  // the component's order reversed: last first
};

// Revision texts in numeric order, so that revision 9 comes before 10.
struct RevisionLess {
    bool operator()(const std::string& left, const std::string& right) const {
        const long a = std::strtol(left.c_str(), nullptr, 10);
        const long b = std::strtol(right.c_str(), nullptr, 10);
        return a != b ? a < b : left < right;
    }
};
using HistoryMap = std::map<std::string, CHistoryRecord, RevisionLess>;

// Extended information about an item: the component's record as it stands.
using ExtendedInfo = client::InfoRecord;

// Versioned properties of a path: name to value.
using PropertyMap = std::map<std::string, std::string>;

// A repository listing as a tree, in the component's order.
struct UrlEntryNode {
    bool isFolder = false;
    std::string name;  // one path component, no "/"
    std::vector<UrlEntryNode> children;
};
using UrlEntryTree = std::vector<UrlEntryNode>;

// One line of the tag-tracking property.
struct TagEntry {
    std::string name;
    int32_t revision = 0;
    std::string path;  // relative to the repository root, beginning with "/"
    bool isTag = false;
};

// A merge of the differences between two repository locations into working
// files; the URLs are of the line's root, each folder's relative part is
// added per folder.
struct MergeRequest {
    std::string startUrl;
    std::string startRevision = "HEAD";
    std::string endUrl;
    std::string endRevision = "HEAD";
    bool ignoreAncestry = false;
    bool dryRun = false;
    bool folders = true;  // whole folders, recursively, instead of the files alone
};

// The choices of the advanced "Get Latest" options, and of a connection kept
// for the next project open. Field order is that of the record the IDE gets
// back as command options.
struct AdvancedGetOptions {
    bool filled = false;
    int32_t action = 0;  // 0 update to revision, 1 remove, 2 tag or branch, 3 switch, 4 merge
    std::string revision = "HEAD";
    std::string rootUrl;
    std::string unifiedRootModule;
    std::string tagsModule;
    std::string branchesModule;
    bool createTag = false;
    std::string name;
    bool updateTagTracking = true;
    std::string mainModule;
    std::string logMessage;
    bool advancedCopy = false;
    std::string source;
    std::string sourceRevision = "HEAD";
    std::string destination;
    int32_t switchKind = 0;  // 0 branch, 1 tag, 2 path
    std::string switchName;
    std::string switchPath;
    std::string switchRevision = "HEAD";
    bool switchFolders = true;
    int32_t startKind = 0;  // merge start: 0 branch, 1 tag, 2 path
    std::string startName;
    std::string startPath;
    std::string startRevision = "HEAD";
    bool ignoreAncestry = false;
    bool startIsEnd = true;
    int32_t endKind = 0;  // merge end: 0 branch, 1 tag, 2 path
    std::string endName;
    std::string endPath;
    std::string endRevision = "HEAD";
    bool dryRun = false;
    bool mergeFolders = true;
};

}  // namespace harbrook::provider
