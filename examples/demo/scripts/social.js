// Friends who drop by: one of them waits at the counter for a dish.
(function () {
    'use strict';
    const friends = ['Mira', 'Oskar', 'Lin'];
    globalThis.Social = {
        // The friend of a visit (1, 2, ...), in turn.
        friend(visit) { return friends[(visit - 1) % friends.length]; },
        visit(visit) {
            const gift = 5 * visit;
            Transaction.earn(gift);
            return `${this.friend(visit)} brought ${gift} coins`;
        },
    };
    console.log(`social.js: ${friends.length} friends`);
})();
